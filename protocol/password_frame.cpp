/*
 * Builds password request frames and checks the gateway's answer to them. The mode decides the
 * command, the field offset and the layout. A user request carries only the 20-byte field after
 * the header, while a background request puts the tag word before the field.
 */
#include "protocol/password_frame.h"

#include <algorithm>

#include "model/configuration.h"
#include "protocol/frame.h"

namespace kvr::proto {

std::uint32_t PasswordCommand(int mode) {
    // Any mode value other than kBackgroundMode, including an unknown one, gets the user command.
    return mode == kBackgroundMode ? PWD_CMD_BACKGROUND : PWD_CMD_USER;
}

std::size_t PasswordFieldOffset(int mode) {
    return kHeaderSize + (mode == kBackgroundMode ? kTagWord.size() : 0);
}

std::array<std::uint8_t, kPasswordFieldSize> PasswordField(std::string_view password) {
    std::array<std::uint8_t, kPasswordFieldSize> field{};
    // At most 20 bytes are copied, and the rest stays zero from the value-initialised array: "abc"
    // gives three bytes followed by 17 zeros.
    std::copy_n(password.begin(), std::min(password.size(), field.size()), field.begin());
    return field;
}

std::vector<std::uint8_t> BuildPasswordRequest(int mode, std::string_view password) {
    std::vector<std::uint8_t> data;
    if (mode == kBackgroundMode) data.assign(kTagWord.begin(), kTagWord.end());
    const auto field = PasswordField(password);
    data.insert(data.end(), field.begin(), field.end());
    return BuildFrame(PasswordCommand(mode), data);
}

bool IsPasswordReplyOk(std::span<const std::uint8_t> answer, int mode) {
    return ReplyMatches(answer, PasswordCommand(mode), kAcceptedAnswerLength);
}

}  // namespace kvr::proto
