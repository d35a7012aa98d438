// The requests a gateway takes from its configuration port: the stream is cut
// into whole frames as a gateway cuts it, and each frame goes through every
// request parser.
// Properties: a frame is at most the header and the largest data taken; at
// most one parser takes a frame, and the one that does is the one its command
// names; a password field is exactly the 20 bytes after the header (after the
// word in a background request); a write's block is every byte after the
// header; the answers built for a parsed request are 16 bytes echoing it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "model/configuration.h"
#include "protocol/frame.h"
#include "protocol/gateway_requests.h"
#include "protocol/reassembly.h"
#include "support/fuzz_check.h"

namespace kvr::proto {
namespace {

constexpr std::size_t kMaxData = 512;

std::uint32_t Word(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = at; i < at + 4; ++i) value = (value << 8) | (i < bytes.size() ? bytes[i] : 0u);
    return value;
}

void CheckFrame(std::span<const std::uint8_t> frame) {
    const std::uint32_t command = Word(frame, 0);
    const auto password = ParsePasswordRequest(frame);
    const auto read = ParseReadRequest(frame);
    const auto write = ParseWriteRequest(frame);
    const auto reset = ParseResetRequest(frame);
    const int taken = password.has_value() + read.has_value() + write.has_value() + reset.has_value();
    KVR_FUZZ_CHECK(taken <= 1, "one parser at most");
    KVR_FUZZ_CHECK(password.has_value() == (command == PWD_CMD_USER || command == PWD_CMD_BACKGROUND),
                   "password command");
    KVR_FUZZ_CHECK(read.has_value() == (command == READ_CMD_USER || command == READ_CMD_BACKGROUND),
                   "read command");
    KVR_FUZZ_CHECK(write.has_value() == (command == WRITE_CMD_USER || command == WRITE_CMD_BACKGROUND),
                   "write command");
    KVR_FUZZ_CHECK(reset.has_value() == (command == RESET_CMD), "reset command");

    const auto data = FrameData(frame);
    if (password) {
        const bool background = password->mode == kBackgroundMode;
        const std::size_t fieldAt = background ? kTagWord.size() : 0;
        KVR_FUZZ_CHECK(password->field.has_value() == (data.size() >= fieldAt + kPasswordFieldSize),
                       "field present");
        if (password->field) {
            KVR_FUZZ_CHECK(std::equal(password->field->begin(), password->field->end(),
                                      data.begin() + static_cast<std::ptrdiff_t>(fieldAt)),
                           "field bytes");
        }
        const bool tag = data.size() >= kTagWord.size() &&
                         std::equal(kTagWord.begin(), kTagWord.end(), data.begin());
        KVR_FUZZ_CHECK(password->tagWordPresent == (!background || tag), "tag word");
        const auto answer = BuildPasswordAnswer(password->mode, true);
        KVR_FUZZ_CHECK(IsPasswordReplyOk(answer, password->mode), "answer accepted");
    }
    if (write) {
        KVR_FUZZ_CHECK(write->block.size() == data.size(), "block size");
        KVR_FUZZ_CHECK(std::equal(write->block.begin(), write->block.end(), data.begin()), "block bytes");
        KVR_FUZZ_CHECK(ReplyMatches(BuildWriteAnswer(write->mode), command, kAcceptedAnswerLength),
                       "write answer");
    }
    if (read) {
        const auto reply = BuildReadReply(*read, data);
        KVR_FUZZ_CHECK(ReplyMatches(reply, command, static_cast<std::uint32_t>(data.size())), "read reply");
    }
    if (reset) {
        const bool tag = data.size() >= kTagWord.size() &&
                         std::equal(kTagWord.begin(), kTagWord.end(), data.begin());
        KVR_FUZZ_CHECK(reset->tagWordPresent == tag, "reset word");
    }
}

}  // namespace
}  // namespace kvr::proto

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace kvr::proto;
    std::span<const std::uint8_t> pending(data, size);
    // Every prefix is a frame in its own right for the parsers.
    for (std::size_t n = 0; n <= std::min<std::size_t>(size, 48); ++n) {
        const std::vector<std::uint8_t> prefix(data, data + n);  // exact size, for ASan
        CheckFrame(prefix);
    }
    while (const auto frameSize = WholeFrameSize(pending, kvr::proto::kMaxData)) {
        KVR_FUZZ_CHECK(*frameSize >= kHeaderSize && *frameSize <= kHeaderSize + kvr::proto::kMaxData,
                       "frame size");
        KVR_FUZZ_CHECK(*frameSize <= pending.size(), "frame within the stream");
        const std::vector<std::uint8_t> frame(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(*frameSize));
        CheckFrame(frame);
        pending = pending.subspan(*frameSize);
    }
    KVR_FUZZ_CHECK(pending.size() < kHeaderSize || pending.size() < kHeaderSize + std::min<std::size_t>(
                                                       Word(pending, 4) & 0xFFFFu, kvr::proto::kMaxData),
                   "what is left is not yet whole");
    return 0;
}
