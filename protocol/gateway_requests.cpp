/*
 * Parses the frames a gateway receives into request records and builds the fixed-size answers it
 * sends back. Each parser first finds the mode by comparing the frame's leading 32-bit command
 * with the user and background commands of one operation. It then reads only the data bytes that
 * are actually present. Every answer comes from BuildAnswer, given the operation's command and
 * either the accepted length or zero.
 */
#include "protocol/gateway_requests.h"

#include <algorithm>

#include "model/configuration.h"
#include "protocol/config_block.h"

namespace kvr::proto {
namespace {

using Bytes = std::span<const std::uint8_t>;

// When |data| is shorter than the tag word, the result is false and |data| is not read.
bool StartsWithTagWord(Bytes data) {
    return data.size() >= kTagWord.size() && std::equal(kTagWord.begin(), kTagWord.end(), data.begin());
}

// The command of |frame| when it holds one; four bytes are enough.
std::optional<std::uint32_t> CommandOf(Bytes frame) {
    // GetU32 reads four bytes from offset 0, and this check keeps that read inside the span.
    if (frame.size() < 4) return std::nullopt;
    return GetU32(frame, 0);
}

// The mode whose command for one operation is |command|: |user| or |background|.
std::optional<int> ModeOf(Bytes frame, std::uint32_t user, std::uint32_t background) {
    // An empty optional compares unequal to any value, so a frame too short for a command matches
    // neither mode.
    const auto command = CommandOf(frame);
    if (command == user) return kUserMode;
    if (command == background) return kBackgroundMode;
    return std::nullopt;
}

}  // namespace

bool PasswordRequest::Carries(std::string_view password) const {
    // All 20 bytes are compared, zero fill included. A password longer than 20 bytes therefore
    // matches a field holding its first 20 bytes, and a request without a field carries nothing.
    return field && *field == PasswordField(password);
}

std::optional<PasswordRequest> ParsePasswordRequest(Bytes frame) {
    const auto mode = ModeOf(frame, PWD_CMD_USER, PWD_CMD_BACKGROUND);
    if (!mode) return std::nullopt;
    PasswordRequest request;
    request.mode = *mode;
    Bytes data = FrameData(frame);
    // Only background requests carry the tag word. If the word is absent, its length is still
    // skipped, so the background field is always read from the same offset.
    if (*mode == kBackgroundMode) {
        request.tagWordPresent = StartsWithTagWord(data);
        // min keeps subspan in range when the data is shorter than the word.
        data = data.subspan(std::min(data.size(), kTagWord.size()));
    }
    // A partial field is not copied: 19 remaining bytes leave |field| as nullopt.
    if (data.size() >= kPasswordFieldSize) {
        request.field.emplace();
        std::copy_n(data.begin(), kPasswordFieldSize, request.field->begin());
    }
    return request;
}

std::optional<int> ParseReadRequest(Bytes frame) {
    return ModeOf(frame, READ_CMD_USER, READ_CMD_BACKGROUND);
}

std::optional<WriteRequest> ParseWriteRequest(Bytes frame) {
    const auto mode = ModeOf(frame, WRITE_CMD_USER, WRITE_CMD_BACKGROUND);
    if (!mode) return std::nullopt;
    // |block| views the caller's |frame|, so that buffer must outlive the returned record.
    return WriteRequest{*mode, FrameData(frame)};
}

std::optional<ResetRequest> ParseResetRequest(Bytes frame) {
    if (CommandOf(frame) != RESET_CMD) return std::nullopt;
    return ResetRequest{StartsWithTagWord(FrameData(frame))};
}

std::array<std::uint8_t, kAnswerSize> BuildPasswordAnswer(int mode, bool accepted) {
    // A refused password gets length 0, the same bytes BuildPasswordDemand produces.
    return BuildAnswer(PasswordCommand(mode), accepted ? kAcceptedAnswerLength : 0);
}

std::array<std::uint8_t, kAnswerSize> BuildPasswordDemand(int mode) {
    return BuildAnswer(PasswordCommand(mode), 0);
}

std::vector<std::uint8_t> BuildReadReply(int mode, std::span<const std::uint8_t> block) {
    return BuildFrame(ReadCommand(mode), block);
}

std::array<std::uint8_t, kAnswerSize> BuildWriteAnswer(int mode) {
    return BuildAnswer(WriteCommand(mode), kAcceptedAnswerLength);
}

std::array<std::uint8_t, kAnswerSize> BuildResetAnswer() {
    return BuildAnswer(RESET_CMD, kAcceptedAnswerLength);
}

std::array<std::uint8_t, kAnswerSize> BuildRefusal() { return BuildAnswer(0, 0); }

}  // namespace kvr::proto
