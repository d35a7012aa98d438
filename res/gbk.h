#pragma once
// The one place where text changes encoding. Records, frames and *.inf files
// hold GBK (code page 936) bytes; the source, the terminal and Qt use UTF-8.

#include <optional>
#include <string>
#include <string_view>

namespace kvr {

// UTF-8 to GBK. A character that GBK cannot hold becomes '?'.
std::string Utf8ToGbk(std::string_view utf8);

// The GBK bytes of |utf8| when every character has a GBK code; nullopt when
// one has none (or the text is not UTF-8). A typed password goes out this
// way: a character sent as '?' would make the gateway answer "密码错误" for a
// password the user typed correctly, so such a password is never sent.
std::optional<std::string> PasswordAsGbk(std::string_view utf8);

// GBK to UTF-8. Bytes that are not valid GBK (as a gateway may send) become
// U+FFFD each; the GBK bytes themselves are never changed by showing them.
std::string GbkToUtf8(std::string_view gbk);

// Length in GBK bytes of a UTF-8 text: the unit of every 20-byte limit.
std::size_t GbkLength(std::string_view utf8);

}  // namespace kvr
