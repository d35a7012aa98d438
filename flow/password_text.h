#pragma once
// A typed password as the gateway takes it: GBK bytes. A character GBK has no
// code for would go out as '?', and the gateway would then answer "密码错误"
// for a password the user typed correctly: such a password is refused before
// anything is sent.

#include <optional>
#include <string>
#include <string_view>

namespace kvr {

// The GBK bytes of |utf8|; nullopt when a character has no GBK code (or the
// text is not UTF-8).
std::optional<std::string> PasswordAsGbk(std::string_view utf8);

}  // namespace kvr
