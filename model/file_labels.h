#pragma once
// The two password labels of the configuration file follow the language of
// the user interface: a file written under the English interface carries the
// English labels, and a reader only recognises the labels of its own
// interface. Everything else in the file is the same in both languages.

#include <string>

namespace kvr {

struct FileLabels {
    std::string userPassword;   // GBK, without the TAB the writer appends
    std::string adminPassword;  // GBK, without the TAB the writer appends
};

// "用户密码" and "管理员密码" (string resources 111 and 162).
FileLabels ChineseFileLabels();

// "Password" and "Admin_Password".
FileLabels EnglishFileLabels();

}  // namespace kvr
