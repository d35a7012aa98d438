// The gateway's side of the configuration port: the request parsers on hex
// tables (every request the utility builds parses back; truncated, foreign
// and odd frames give a defined result) and the answers a gateway sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/configuration.h"
#include "protocol/config_block.h"
#include "protocol/discovery_codec.h"
#include "protocol/gateway_requests.h"
#include "protocol/password_frame.h"
#include "protocol/reset_frame.h"

namespace kvr::proto {
namespace {

using Bytes = std::vector<std::uint8_t>;

// "00 00 00 27 ..." to bytes; blanks are ignored.
Bytes Hex(std::string_view text) {
    // Spaces are skipped and every two hex digits become one byte through stoul in base 16. A
    // single digit left over at the end is dropped.
    Bytes bytes;
    std::string digits;
    for (const char c : text) {
        if (c == ' ') continue;
        digits += c;
        if (digits.size() == 2) {
            bytes.push_back(static_cast<std::uint8_t>(std::stoul(digits, nullptr, 16)));
            digits.clear();
        }
    }
    return bytes;
}

// Joins the parts in the order given, so a frame can be written as header, tag word and field.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

const Bytes kTag = Hex("4b 6f 72 76 61 74 65 6b");  // "Korvatek"
// A full 20-byte password field: the four digits and then sixteen zero bytes of padding.
const Bytes kPw1234 = Hex("31 32 33 34 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");

// Turns the fixed-size arrays that some builders return into vectors so they compare with the
// other frames.
template <std::size_t N>
Bytes B(const std::array<std::uint8_t, N>& bytes) { return Bytes(bytes.begin(), bytes.end()); }

// A frame parses whenever its first four bytes are 0x27 or 0x07; the length field is never
// checked. A user request has its field right after the header and always reports the tag word as
// present. A background request needs all eight tag bytes right after the header: a wrong last
// letter or a cut tag sets tagWordPresent false, but the field after it is still read. The field
// counts as present only when all 20 bytes are there.
TEST(GatewayRequests, PasswordRequests) {
    struct Case {
        const char* what;
        Bytes frame;
        bool parsed;
        int mode;
        bool tag;
        bool hasField;
        bool carries1234;
    };
    const Case cases[] = {
        {"user, as the utility builds it", BuildPasswordRequest(kUserMode, "1234"), true, kUserMode,
         true, true, true},
        {"background, as the utility builds it", BuildPasswordRequest(kBackgroundMode, "1234"),
         true, kBackgroundMode, true, true, true},
        {"user by hand", Concat({Hex("00 00 00 27 00 00 00 14"), kPw1234}), true, kUserMode, true,
         true, true},
        {"background without the word", Concat({Hex("00 00 00 07 00 00 00 1c"),
                                                 Hex("4b 6f 72 76 61 74 65 78"), kPw1234}),
         true, kBackgroundMode, false, true, true},
        {"another password", BuildPasswordRequest(kUserMode, "12345"), true, kUserMode, true, true,
         false},
        {"field cut short", Hex("00 00 00 27 00 00 00 14 31 32 33 34"), true, kUserMode, true,
         false, false},
        {"background word only", Concat({Hex("00 00 00 07 00 00 00 08"), kTag}), true,
         kBackgroundMode, true, false, false},
        {"background word cut", Hex("00 00 00 07 00 00 00 1c 4b 6f"), true, kBackgroundMode, false,
         false, false},
        {"header only", Hex("00 00 00 27 00 00 00 00"), true, kUserMode, true, false, false},
        {"command only", Hex("00 00 00 07"), true, kBackgroundMode, false, false, false},
        {"three bytes", Hex("00 00 00"), false, 0, false, false, false},
        {"empty", {}, false, 0, false, false, false},
        {"a read", BuildReadRequest(kUserMode), false, 0, false, false, false},
        {"command in the wrong byte", Hex("27 00 00 00 00 00 00 14"), false, 0, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // When parsing fails, has_value already carries the expectation and no other member can be
        // checked, so the loop moves on.
        const auto request = ParsePasswordRequest(c.frame);
        ASSERT_EQ(request.has_value(), c.parsed);
        if (!request) continue;
        EXPECT_EQ(request->mode, c.mode);
        EXPECT_EQ(request->tagWordPresent, c.tag);
        EXPECT_EQ(request->field.has_value(), c.hasField);
        EXPECT_EQ(request->Carries("1234"), c.carries1234);
    }
}

// The builder keeps only the first 20 of the 26 letters. Carries matches the full string too, so
// it judges only the candidate's first 20 bytes. With 19 letters, the 20th byte would be zero
// padding where the field holds 't', so it does not match. The empty string does not match a
// filled field.
TEST(GatewayRequests, PasswordFieldIsCutAtTwentyBytesAndCarriedExactly) {
    const std::string longer = "abcdefghijklmnopqrstuvwxyz";
    const auto request = ParsePasswordRequest(BuildPasswordRequest(kUserMode, longer));
    ASSERT_TRUE(request);
    EXPECT_TRUE(request->Carries(longer.substr(0, 20)));
    EXPECT_TRUE(request->Carries(longer));  // the same 20 bytes
    EXPECT_FALSE(request->Carries(longer.substr(0, 19)));
    EXPECT_FALSE(request->Carries(""));
}

// Only the four command bytes decide. The data and length are ignored and four bytes are enough,
// but 00 00 01 25 fails because the whole word must be 0x25 or 0x05.
TEST(GatewayRequests, ReadRequests) {
    struct Case {
        Bytes frame;
        std::optional<int> mode;
    };
    const Case cases[] = {
        {BuildReadRequest(kUserMode), kUserMode},
        {BuildReadRequest(kBackgroundMode), kBackgroundMode},
        {Hex("00 00 00 25 00 00 00 00"), kUserMode},
        {Hex("00 00 00 05 00 00 00 03 01 02 03"), kBackgroundMode},  // data is not looked at
        {Hex("00 00 00 05"), kBackgroundMode},
        {Hex("00 00 00"), std::nullopt},
        {Hex("00 00 00 26 00 00 00 00"), std::nullopt},
        {Hex("00 00 01 25 00 00 00 00"), std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseReadRequest(c.frame), c.mode) << ::testing::PrintToString(c.frame);
}

// The block is every byte after the eight-byte header, whatever the length field says. A frame
// with only its command bytes still parses and gets an empty block, as the six-byte case shows.
TEST(GatewayRequests, WriteRequestsCarryTheirWholeBlock) {
    CConfiguration configuration;
    ApplyNewConfigurationDefaults(configuration, kBackgroundMode);
    struct Case {
        const char* what;
        Bytes frame;
        std::optional<int> mode;
        Bytes block;
    };
    const Bytes user = BuildWriteRequest(configuration, kUserMode);
    const Bytes background = BuildWriteRequest(configuration, kBackgroundMode);
    const Case cases[] = {
        {"user block", user, kUserMode, Bytes(user.begin() + 8, user.end())},
        {"background block", background, kBackgroundMode, Bytes(background.begin() + 8, background.end())},
        {"by hand", Hex("00 00 00 26 00 00 00 03 0a 0b 0c"), kUserMode, Hex("0a 0b 0c")},
        // The length field is not trusted: the block is what the frame holds.
        {"length that lies", Hex("00 00 00 06 00 00 00 34 0a"), kBackgroundMode, Hex("0a")},
        {"no data", Hex("00 00 00 06 00 00 00 00"), kBackgroundMode, {}},
        {"half a header", Hex("00 00 00 26 00 00"), kUserMode, {}},
        {"a read", BuildReadRequest(kUserMode), std::nullopt, {}},
        {"empty", {}, std::nullopt, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto request = ParseWriteRequest(c.frame);
        ASSERT_EQ(request.has_value(), c.mode.has_value());
        if (!request) continue;
        EXPECT_EQ(request->mode, *c.mode);
        EXPECT_EQ(Bytes(request->block.begin(), request->block.end()), c.block);
    }
}

// The command must be 0x0A in all four bytes, so 0x0B is refused. The tag word counts only when
// all eight of its bytes follow the header; a byte after it does not matter, and a wrong or cut
// tag still parses, with tagWordPresent false.
TEST(GatewayRequests, ResetRequests) {
    struct Case {
        Bytes frame;
        bool parsed;
        bool tag;
    };
    const Case cases[] = {
        {BuildResetRequest(), true, true},
        {Hex("00 00 00 0a 00 00 00 08 4b 6f 72 76 61 74 65 6b"), true, true},
        {Hex("00 00 00 0a 00 00 00 08 4b 6f 72 76 61 74 65 6b 99"), true, true},
        {Hex("00 00 00 0a 00 00 00 08 4b 6f 72 76 61 74 65 6c"), true, false},
        {Hex("00 00 00 0a 00 00 00 08 4b 6f 72"), true, false},
        {Hex("00 00 00 0a"), true, false},
        {Hex("00 00 0a"), false, false},
        {Hex("00 00 00 0b 00 00 00 08 4b 6f 72 76 61 74 65 6b"), false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.frame));
        const auto request = ParseResetRequest(c.frame);
        ASSERT_EQ(request.has_value(), c.parsed);
        if (request) {
            EXPECT_EQ(request->tagWordPresent, c.tag);
        }
    }
}

// Each frame may parse as at most one of the four request kinds. The kinds array counts which
// recognizer accepted each frame, and every kind must be accepted by exactly one of the four
// frames. The write parser is left out of that count because none of the frames is a write.
TEST(GatewayRequests, EachRequestParsesAsItsOwnKindOnly) {
    const Bytes requests[] = {BuildPasswordRequest(kUserMode, "x"), BuildReadRequest(kBackgroundMode),
                              BuildResetRequest(), B(BuildDiscoveryRequest())};
    int kinds[4] = {};
    for (const Bytes& frame : requests) {
        const int count = ParsePasswordRequest(frame).has_value() + ParseReadRequest(frame).has_value() +
                          ParseWriteRequest(frame).has_value() + ParseResetRequest(frame).has_value();
        EXPECT_LE(count, 1) << ::testing::PrintToString(frame);
        kinds[0] += ParsePasswordRequest(frame).has_value();
        kinds[1] += ParseReadRequest(frame).has_value();
        kinds[2] += ParseResetRequest(frame).has_value();
        kinds[3] += IsDiscoveryRequest(frame);
    }
    for (const int kind : kinds) EXPECT_EQ(kind, 1);
}

// Each fixed answer is 16 bytes: a header and then eight zero bytes. A length of 8 marks
// acceptance or a finished job, while 0 marks a refused password or a demand for one. A refusal
// carries command 0. A read reply instead carries the block and its real length.
TEST(GatewayAnswers, BytesOfEachAnswer) {
    struct Case {
        const char* what;
        Bytes answer;
        Bytes expected;
    };
    const Bytes eightZeros = Hex("00 00 00 00 00 00 00 00");
    const Case cases[] = {
        {"user password accepted", B(BuildPasswordAnswer(kUserMode, true)),
         Concat({Hex("00 00 00 27 00 00 00 08"), eightZeros})},
        {"user password refused", B(BuildPasswordAnswer(kUserMode, false)),
         Concat({Hex("00 00 00 27 00 00 00 00"), eightZeros})},
        {"background password accepted", B(BuildPasswordAnswer(kBackgroundMode, true)),
         Concat({Hex("00 00 00 07 00 00 00 08"), eightZeros})},
        {"background password demanded", B(BuildPasswordDemand(kBackgroundMode)),
         Concat({Hex("00 00 00 07 00 00 00 00"), eightZeros})},
        {"user write stored", B(BuildWriteAnswer(kUserMode)),
         Concat({Hex("00 00 00 26 00 00 00 08"), eightZeros})},
        {"background write stored", B(BuildWriteAnswer(kBackgroundMode)),
         Concat({Hex("00 00 00 06 00 00 00 08"), eightZeros})},
        {"reset done", B(BuildResetAnswer()), Concat({Hex("00 00 00 0a 00 00 00 08"), eightZeros})},
        {"refused", B(BuildRefusal()), Concat({Hex("00 00 00 00 00 00 00 00"), eightZeros})},
        {"user read reply", BuildReadReply(kUserMode, Hex("01 02 03")),
         Hex("00 00 00 25 00 00 00 03 01 02 03")},
        {"background read reply", BuildReadReply(kBackgroundMode, {}), Hex("00 00 00 05 00 00 00 00")},
    };
    for (const Case& c : cases) EXPECT_EQ(c.answer, c.expected) << c.what;
}

// 1 - mode names the other mode, so each check is also tried with the answer meant for the other
// mode, which must be refused.
TEST(GatewayAnswers, TheUtilityTakesExactlyTheAnswersMeantForIt) {
    for (const int mode : {kUserMode, kBackgroundMode}) {
        SCOPED_TRACE(mode);
        EXPECT_TRUE(IsPasswordReplyOk(BuildPasswordAnswer(mode, true), mode));
        EXPECT_FALSE(IsPasswordReplyOk(BuildPasswordAnswer(mode, false), mode));
        EXPECT_FALSE(IsPasswordReplyOk(BuildPasswordAnswer(1 - mode, true), mode));
        EXPECT_TRUE(IsWriteConfirmed(BuildWriteAnswer(mode), mode));
        EXPECT_FALSE(IsWriteConfirmed(BuildWriteAnswer(1 - mode), mode));
        EXPECT_FALSE(IsWriteConfirmed(BuildPasswordDemand(mode), mode));
        EXPECT_FALSE(IsWriteConfirmed(BuildRefusal(), mode));
        CConfiguration configuration;
        ApplyNewConfigurationDefaults(configuration, mode);
        // Round trip: the block parsed from the utility's own write request is sent back as a read
        // reply. It must decode into a configuration that keeps the default address set by
        // ApplyNewConfigurationDefaults.
        const Bytes request = BuildWriteRequest(configuration, mode);
        const auto write = ParseWriteRequest(request);
        ASSERT_TRUE(write);
        const Bytes reply = BuildReadReply(mode, write->block);
        CConfiguration read;
        ASSERT_TRUE(FillConfigurationFromBlock(reply, mode, read));
        EXPECT_EQ(read.m_ethernet.m_strIP, "192.168.0.11");
    }
    EXPECT_TRUE(IsResetConfirmed(BuildResetAnswer()));
    EXPECT_FALSE(IsResetConfirmed(BuildRefusal()));
}

}  // namespace
}  // namespace kvr::proto
