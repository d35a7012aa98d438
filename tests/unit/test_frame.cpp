// The frame header codec and the big-endian byte access under it.
#include <gtest/gtest.h>

#include <vector>

#include "protocol/frame.h"

namespace kvr::proto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// READ, WRITE and PWD each have a background and a user form. The pairs 0x05/0x25, 0x06/0x26 and
// 0x07/0x27 seen in the other tests all differ by exactly 32, and reset and discovery have one
// form each.
TEST(FrameHeader, CommandsAreTheWireNumbers) {
    // The user form of each two-mode operation is the background form plus 32.
    EXPECT_EQ(READ_CMD_USER, READ_CMD_BACKGROUND + 32);
    EXPECT_EQ(WRITE_CMD_USER, WRITE_CMD_BACKGROUND + 32);
    EXPECT_EQ(PWD_CMD_USER, PWD_CMD_BACKGROUND + 32);
    EXPECT_EQ(RESET_CMD, 10u);
    EXPECT_EQ(DISCOVER_CMD, 3u);
}

// A header is the command and then the data length, each four bytes with the most significant byte
// first. For example, length 156 is written as 00 00 00 9C, and decoding the eight bytes must give
// back the same header.
TEST(FrameHeader, EncodesBigEndianAndDecodesBack) {
    struct Case {
        FrameHeader header;
        Bytes bytes;
    };
    const Case cases[] = {
        {{DISCOVER_CMD, 0}, {0, 0, 0, 3, 0, 0, 0, 0}},
        {{WRITE_CMD_USER, 52}, {0, 0, 0, 0x26, 0, 0, 0, 0x34}},
        {{WRITE_CMD_BACKGROUND, 156}, {0, 0, 0, 6, 0, 0, 0, 0x9C}},
        {{0x01020304u, 0xA0B0C0D0u}, {1, 2, 3, 4, 0xA0, 0xB0, 0xC0, 0xD0}},
    };
    for (const Case& c : cases) {
        const auto encoded = EncodeHeader(c.header);
        EXPECT_EQ(Bytes(encoded.begin(), encoded.end()), c.bytes);
        EXPECT_EQ(DecodeHeader(c.bytes), c.header);
    }
}

// DecodeHeader needs all eight bytes, so seven give nullopt. DataLength uses only the low 16 bits
// of the length word: in 0x1234009C the high half 0x1234 is dropped, which leaves 0x009C = 156.
TEST(FrameHeader, ShortInputHasNoHeaderAndLengthUsesLow16Bits) {
    EXPECT_EQ(DecodeHeader(Bytes{0, 0, 0, 3, 0, 0, 0}), std::nullopt);
    EXPECT_EQ(DecodeHeader(Bytes{}), std::nullopt);
    const auto header = DecodeHeader(Bytes{0, 0, 0, 5, 0x12, 0x34, 0x00, 0x9C});
    ASSERT_TRUE(header);
    EXPECT_EQ(header->DataLength(), 156);
}

// BuildFrame puts a header in front of the data, and the header's length is the data's size: here
// the eight tag-word bytes after command 0x0A give a length of 8. HasCommand needs at least four
// bytes, so a three-byte frame matches no command, not even 0.
TEST(FrameHeader, BuildFrameAddsHeaderWithDataLength) {
    const Bytes tag(kTagWord.begin(), kTagWord.end());
    const Bytes frame = BuildFrame(RESET_CMD, tag);
    const Bytes expected = {0, 0, 0, 0x0A, 0, 0, 0, 8, 'K', 'o', 'r', 'v', 'a', 't', 'e', 'k'};
    EXPECT_EQ(frame, expected);
    EXPECT_TRUE(HasCommand(frame, RESET_CMD));
    EXPECT_FALSE(HasCommand(frame, PWD_CMD_USER));
    EXPECT_FALSE(HasCommand(Bytes{0, 0, 0}, 0));
}

// The getters read bytes past the end as zero. GetU24 at 0 gives 0x0242EE = 148206, GetU16 at 2
// gives EE followed by 00, and offset 100 gives 0.
TEST(ByteAccess, ReadsPastTheEndAsZeroAndNeverWritesThere) {
    const Bytes bytes = {0x02, 0x42, 0xEE};
    EXPECT_EQ(GetU24(bytes, 0), 148206u);
    EXPECT_EQ(GetU16(bytes, 2), 0xEE00);
    EXPECT_EQ(GetU32(bytes, 1), 0x42EE0000u);
    EXPECT_EQ(GetU32(bytes, 100), 0u);

    Bytes out(5, 0);
    // Out has five bytes, so 11 22 33 go to positions 2 to 4 and the low byte 44 is dropped
    // instead of written past the end.
    PutU32(out, 2, 0x11223344u);
    EXPECT_EQ(out, (Bytes{0, 0, 0x11, 0x22, 0x33}));
    PutU16(out, 0, 0x012C);
    EXPECT_EQ(out[0], 0x01);
    EXPECT_EQ(out[1], 0x2C);
}

// Without a length, only the first four bytes must equal the command. With a length, bytes 4 to 7
// must also equal it as a whole 32-bit word, so 00 00 01 08 is not 8. Bytes after these fields are
// ignored.
TEST(ReplyCheck, CommandEchoAndLength) {
    struct Case {
        const char* what;
        Bytes reply;
        std::uint32_t command;
        std::optional<std::uint32_t> length;
        bool matches;
    };
    const Case cases[] = {
        {"echo", {0, 0, 0, 0x26, 0, 0, 0, 8}, WRITE_CMD_USER, std::nullopt, true},
        {"echo, any length", {0, 0, 0, 0x26, 1, 2, 3, 4}, WRITE_CMD_USER, std::nullopt, true},
        {"four bytes are an echo", {0, 0, 0, 0x25}, READ_CMD_USER, std::nullopt, true},
        {"another command", {0, 0, 0, 0x27, 0, 0, 0, 8}, WRITE_CMD_USER, std::nullopt, false},
        {"command plus one", {0, 0, 0, 0x0B}, RESET_CMD, std::nullopt, false},
        {"command 0", {0, 0, 0, 0, 0, 0, 0, 0}, RESET_CMD, std::nullopt, false},
        {"too short for the command", {0, 0, 0}, 0, std::nullopt, false},
        {"empty", {}, 0, std::nullopt, false},
        {"echo and length", {0, 0, 0, 0x27, 0, 0, 0, 8}, PWD_CMD_USER, 8u, true},
        {"echo, other length", {0, 0, 0, 0x27, 0, 0, 0, 0}, PWD_CMD_USER, 8u, false},
        {"length in the high bytes", {0, 0, 0, 7, 0, 0, 1, 8}, PWD_CMD_BACKGROUND, 8u, false},
        {"too short for the length", {0, 0, 0, 7, 0, 0, 0}, PWD_CMD_BACKGROUND, 0u, false},
        {"bytes after the fields", {0, 0, 0, 7, 0, 0, 0, 8, 0xFF, 0xFF}, PWD_CMD_BACKGROUND, 8u, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReplyMatches(c.reply, c.command, c.length), c.matches) << c.what;
    }
}

// FrameData gives the bytes after the eight-byte header; it is empty when there are none or the
// header is incomplete. BuildAnswer makes a header with the given length followed by eight zero
// bytes.
TEST(FrameParts, DataCommandAndShortAnswer) {
    const Bytes write{0, 0, 0, 0x26, 0, 0, 0, 2, 9, 8};
    const auto data = FrameData(write);
    EXPECT_EQ(Bytes(data.begin(), data.end()), (Bytes{9, 8}));
    EXPECT_TRUE(FrameData(Bytes{0, 0, 0, 0x26, 0, 0, 0, 0}).empty());
    EXPECT_TRUE(FrameData(Bytes{0, 0, 0}).empty());

    Bytes frame{0, 0, 0, 0x25, 0, 0, 0, 1, 7};
    SetFrameCommand(frame, 0x26);
    EXPECT_EQ(frame, (Bytes{0, 0, 0, 0x26, 0, 0, 0, 1, 7}));
    Bytes stub{0, 0};
    // Only the two high-order bytes of the big-endian command fit, so the stub becomes 01 02 and
    // does not grow.
    SetFrameCommand(stub, 0x01020304u);  // writes only what is there
    EXPECT_EQ(stub, (Bytes{1, 2}));

    const auto answer = BuildAnswer(0x0A, 8);
    EXPECT_EQ(Bytes(answer.begin(), answer.end()),
              (Bytes{0, 0, 0, 0x0A, 0, 0, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace kvr::proto
