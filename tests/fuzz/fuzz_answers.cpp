// The 16-byte answers of the password, write and reset exchanges, and the
// password request built from what the user typed.
// Properties: each acceptance rule agrees with its reference (command echo,
// and for the password the length 8) whether the answer is the raw bytes or
// the zero-filled 16-byte buffer a receive leaves; the password request has
// its fixed size and carries the password cut at 20 bytes, zero-padded.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/configuration.h"
#include "protocol/config_block.h"
#include "protocol/frame.h"
#include "protocol/password_frame.h"
#include "protocol/reset_frame.h"
#include "support/fuzz_check.h"

namespace kvr::proto {
namespace {

std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = (value << 8) | (i < bytes.size() ? bytes[i] : 0u);
    return value;
}

void CheckAnswer(std::span<const std::uint8_t> answer) {
    const bool hasCommand = answer.size() >= 4;
    const bool hasHeader = answer.size() >= 8;
    const std::uint32_t command = Word(answer, 0);
    KVR_FUZZ_CHECK(IsResetConfirmed(answer) == (hasCommand && command == RESET_CMD), "reset");
    KVR_FUZZ_CHECK(IsWriteConfirmed(answer, kUserMode) == (hasCommand && command == WRITE_CMD_USER),
                   "user write");
    KVR_FUZZ_CHECK(IsWriteConfirmed(answer, kBackgroundMode) ==
                       (hasCommand && command == WRITE_CMD_BACKGROUND),
                   "background write");
    const bool lengthEight = hasHeader && Word(answer, 4) == 8;
    KVR_FUZZ_CHECK(IsPasswordReplyOk(answer, kUserMode) == (lengthEight && command == PWD_CMD_USER),
                   "user password");
    KVR_FUZZ_CHECK(IsPasswordReplyOk(answer, kBackgroundMode) ==
                       (lengthEight && command == PWD_CMD_BACKGROUND),
                   "background password");
}

void CheckPasswordRequest(std::string_view password, int mode) {
    const std::vector<std::uint8_t> request = BuildPasswordRequest(mode, password);
    const bool background = mode == kBackgroundMode;
    const std::size_t fieldAt = kHeaderSize + (background ? kTagWord.size() : 0);
    KVR_FUZZ_CHECK(request.size() == fieldAt + kPasswordFieldSize, "request size");
    const std::optional<FrameHeader> header = DecodeHeader(request);
    KVR_FUZZ_CHECK(header && header->command == (background ? PWD_CMD_BACKGROUND : PWD_CMD_USER) &&
                       header->length == request.size() - kHeaderSize,
                   "request header");
    if (background) {
        KVR_FUZZ_CHECK(std::equal(kTagWord.begin(), kTagWord.end(), request.begin() + kHeaderSize),
                       "tag word");
    }
    const std::size_t kept = std::min(password.size(), kPasswordFieldSize);
    for (std::size_t i = 0; i < kPasswordFieldSize; ++i) {
        const std::uint8_t expected = i < kept ? static_cast<std::uint8_t>(password[i]) : 0;
        KVR_FUZZ_CHECK(request[fieldAt + i] == expected, "password field");
    }
}

}  // namespace
}  // namespace kvr::proto

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvr::proto;
    const std::span<const std::uint8_t> bytes(data, size);
    CheckAnswer(bytes);
    // What ReceiveAnswer hands on: one receive into a zeroed 16-byte buffer.
    std::array<std::uint8_t, kAnswerSize> buffer{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), buffer.size()), buffer.begin());
    CheckAnswer(buffer);

    const std::string_view password(reinterpret_cast<const char*>(data), size);
    CheckPasswordRequest(password, kvr::kUserMode);
    CheckPasswordRequest(password, kvr::kBackgroundMode);
    return 0;
}
