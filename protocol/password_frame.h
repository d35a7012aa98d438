#pragma once
// The password request frames (command 0x27 user, 28 bytes; command 7
// background, 36 bytes with the word "Korvatek") and the acceptance rule of
// the gateway's 16-byte answer. Pure functions.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "protocol/frame.h"

namespace kvr::proto {

inline constexpr std::size_t kPasswordFieldSize = 20;

// Where the password field starts in the request of |mode|: after the header,
// and in the background mode after the word "Korvatek" too.
std::size_t PasswordFieldOffset(int mode);

// 0x27 for the user mode, 7 for the background mode.
std::uint32_t PasswordCommand(int mode);

// |password| (GBK bytes) in a zero-filled 20-byte field, cut at 20 bytes.
std::array<std::uint8_t, kPasswordFieldSize> PasswordField(std::string_view password);

// The request of |mode| (user or background) carrying |password| (GBK bytes)
// in a zero-filled 20-byte field; a longer password is cut at 20 bytes.
std::vector<std::uint8_t> BuildPasswordRequest(int mode, std::string_view password);

// True when |answer| begins with the request's command (0x27 for the user
// mode, 7 for the background mode) and the length 8. Bytes 8 to 15 play no part.
bool IsPasswordReplyOk(std::span<const std::uint8_t> answer, int mode);

}  // namespace kvr::proto
