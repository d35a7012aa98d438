#pragma once
// The two password labels of the configuration file follow the language of
// the user interface: a file written under the English interface carries the
// English labels, one written under the Chinese interface the Chinese ones.
// The reader accepts both sets whatever the interface language. Everything
// else in the file is the same (Chinese) in both languages.

#include <string>

#include "res/language.h"

namespace kvr {

struct FileLabels {
    std::string userPassword;   // GBK, without the TAB the writer appends
    std::string adminPassword;  // GBK, without the TAB the writer appends
};

// The labels a file written under |language| carries (string resources 111
// and 162 of that language).
FileLabels FileLabelsFor(Language language);

// "用户密码" and "管理员密码".
FileLabels ChineseFileLabels();

// "Password" and "Admin_Password".
FileLabels EnglishFileLabels();

// The labels of the interface language: what the writer puts into a file.
FileLabels InterfaceFileLabels();

}  // namespace kvr
