// The stop rule of the accumulating receive: complete once 8 + length bytes
// have arrived, whatever way the bytes were split.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "protocol/reassembly.h"

namespace kvr::proto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Builds a reply frame with the command at byte 3 and the four length bytes copied as given rather
// than derived from dataBytes, so a test can announce more or less data than it supplies; data
// byte i holds i truncated to 8 bits.
Bytes Reply(std::uint8_t command, std::array<std::uint8_t, 4> lengthField, std::size_t dataBytes) {
    Bytes reply(8 + dataBytes, 0);
    reply[3] = command;
    for (std::size_t i = 0; i < 4; ++i) reply[4 + i] = lengthField[i];
    for (std::size_t i = 0; i < dataBytes; ++i) reply[8 + i] = static_cast<std::uint8_t>(i);
    return reply;
}

// Views only the first n bytes, as if a receive had delivered that much so far; n must not exceed
// reply.size().
BlockProgress ProgressOfPrefix(const Bytes& reply, std::size_t n) {
    return CheckBlockProgress(std::span<const std::uint8_t>(reply.data(), n));
}

TEST(Reassembly, CompleteExactlyWhenTheAnnouncedBytesHaveArrived) {
    struct Case {
        const char* what;
        Bytes reply;
        std::size_t completeAt;  // the prefix length from which the reply is complete
    };
    // The complete point is 8 + the low 16 bits of the length field: 0x34 gives 8 + 52 = 60, 0x9C
    // gives 8 + 156 = 164, and 0x0900 gives 8 + 2304 = 2312. In the fourth case the bytes 0x12
    // 0x34 in positions 4 and 5 leave the result at 60.
    const Case cases[] = {
        {"user block", Reply(0x25, {0, 0, 0, 0x34}, 52), 60},
        {"background block", Reply(0x05, {0, 0, 0, 0x9C}, 156), 164},
        {"length 0: the header alone", Reply(0x25, {0, 0, 0, 0}, 0), 8},
        {"only the low 16 bits count", Reply(0x25, {0x12, 0x34, 0, 0x34}, 52), 60},
        {"longer than one receive", Reply(0x05, {0, 0, 0x09, 0x00}, 2304), 2312},
    };
    for (const Case& k : cases) {
        // Every split point: whatever has arrived so far decides.
        for (std::size_t n = 0; n <= k.reply.size(); ++n) {
            // Prefixes shorter than the header, 0 to 7 bytes, must also report kNeedMore, even
            // when completeAt is 8.
            const BlockProgress expected =
                n >= k.completeAt ? BlockProgress::kComplete : BlockProgress::kNeedMore;
            EXPECT_EQ(ProgressOfPrefix(k.reply, n), expected) << k.what << ", " << n << " bytes";
        }
    }
}

// 0x03E8 is 1000, so 1008 bytes are announced while only 60 are present; the check never turns
// complete on its own.
TEST(Reassembly, LengthThatLiesKeepsAskingForMore) {
    // Announces 1000 data bytes but only 52 ever come.
    const Bytes reply = Reply(0x25, {0, 0, 0x03, 0xE8}, 52);
    EXPECT_EQ(AnnouncedReplySize(reply), 1008u);
    EXPECT_EQ(CheckBlockProgress(reply), BlockProgress::kNeedMore);
}

// Length 4 with 4 data bytes plus 3 extra bytes gives 15 bytes against 12 announced; surplus bytes
// still count as complete.
TEST(Reassembly, MoreThanAnnouncedIsComplete) {
    Bytes reply = Reply(0x25, {0, 0, 0, 4}, 4);
    reply.resize(reply.size() + 3, 9);
    EXPECT_EQ(CheckBlockProgress(reply), BlockProgress::kComplete);
}

// Below 8 bytes the length field cannot be read, so the announced size falls back to the bare
// header.
TEST(Reassembly, FewerThanEightBytesAnnounceOnlyTheHeader) {
    for (std::size_t n = 0; n < 8; ++n) {
        const Bytes partial(n, 0xFF);
        EXPECT_EQ(AnnouncedReplySize(partial), 8u);
        EXPECT_EQ(CheckBlockProgress(partial), BlockProgress::kNeedMore);
    }
}

// WholeFrameSize gives the size of the first whole frame at the front of received, or nullopt
// while that frame is still incomplete; maxData caps the data length it will wait for.
TEST(Reassembly, WholeFrameSizeOfTheReceivingGateway) {
    struct Case {
        const char* what;
        Bytes received;
        std::size_t maxData;
        std::optional<std::size_t> size;
    };
    const Bytes write = Reply(0x26, {0, 0, 0, 52}, 52);
    Bytes twoFrames = Reply(0x25, {0, 0, 0, 0}, 0);
    twoFrames.insert(twoFrames.end(), write.begin(), write.end());
    // A header alone is nullopt here because the length is 52, unlike a length-0 frame, whose
    // 8-byte header is whole. With two frames only the first, 8 bytes, is counted. {1,0,0,2} gives
    // 10, so the high bytes are ignored. Length 0x1000 capped by maxData 16 gives 8 + 16 = 24, and
    // 18 bytes are not yet enough.
    const Case cases[] = {
        {"nothing", {}, 4096, std::nullopt},
        {"half a header", Bytes(write.begin(), write.begin() + 5), 4096, std::nullopt},
        {"header alone", Bytes(write.begin(), write.begin() + 8), 4096, std::nullopt},
        {"one byte short", Bytes(write.begin(), write.end() - 1), 4096, std::nullopt},
        {"whole", write, 4096, 60},
        {"two frames in one chunk: the first", twoFrames, 4096, 8},
        {"length in the high bytes is not counted", Reply(0x26, {1, 0, 0, 2}, 2), 4096, 10},
        {"data past the largest taken", Reply(0x26, {0, 0, 0x10, 0}, 4096), 16, 24},
        {"largest data not yet arrived", Reply(0x26, {0, 0, 0x10, 0}, 10), 16, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(WholeFrameSize(c.received, c.maxData), c.size) << c.what;

    // Split at every byte: whole exactly when all of it has arrived.
    for (std::size_t n = 0; n <= write.size(); ++n) {
        // first(n) takes the prefix of the 60-byte frame, so only n == 60 may give a size.
        const auto size = WholeFrameSize(std::span(write).first(n), 4096);
        EXPECT_EQ(size.has_value(), n == write.size()) << n;
    }
}

}  // namespace
}  // namespace kvr::proto
