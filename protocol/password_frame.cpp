#include "protocol/password_frame.h"

#include <algorithm>

#include "model/configuration.h"
#include "protocol/frame.h"

namespace kvr::proto {
namespace {

constexpr std::uint32_t kAcceptedAnswerLength = 8;

std::uint32_t PasswordCommand(int mode) {
    return mode == kBackgroundMode ? PWD_CMD_BACKGROUND : PWD_CMD_USER;
}

}  // namespace

std::vector<std::uint8_t> BuildPasswordRequest(int mode, std::string_view password) {
    std::vector<std::uint8_t> data;
    if (mode == kBackgroundMode) data.assign(kTagWord.begin(), kTagWord.end());
    const std::size_t fieldAt = data.size();
    data.resize(fieldAt + kPasswordFieldSize, 0);
    const std::size_t n = std::min(password.size(), kPasswordFieldSize);
    std::copy_n(password.begin(), n, data.begin() + static_cast<std::ptrdiff_t>(fieldAt));
    return BuildFrame(PasswordCommand(mode), data);
}

bool IsPasswordReplyOk(std::span<const std::uint8_t> answer, int mode) {
    const std::optional<FrameHeader> header = DecodeHeader(answer);
    return header && header->command == PasswordCommand(mode) &&
           header->length == kAcceptedAnswerLength;
}

}  // namespace kvr::proto
