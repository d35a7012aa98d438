// Password request frames and their acceptance rule; the remote-reset frame
// and its confirmation. Expected bytes are written out from the frame tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/configuration.h"
#include "protocol/password_frame.h"
#include "protocol/reset_frame.h"

namespace kvr::proto {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

Bytes Ascii(std::string_view text) { return Bytes(text.begin(), text.end()); }

const Bytes kKorvatek = {'K', 'o', 'r', 'v', 'a', 't', 'e', 'k'};

TEST(PasswordFrame, UserAndBackgroundForms) {
    struct Case {
        int mode;
        std::string password;
        Bytes expected;
    };
    const std::string twenty = "01234567890123456789";
    const Case cases[] = {
        {kUserMode, "abc",
         Concat({{0, 0, 0, 0x27, 0, 0, 0, 0x14}, Ascii("abc"), Bytes(17, 0)})},
        {kBackgroundMode, "abc",
         Concat({{0, 0, 0, 0x07, 0, 0, 0, 0x1C}, kKorvatek, Ascii("abc"), Bytes(17, 0)})},
        // An empty password is twenty zero bytes, sent all the same.
        {kUserMode, "", Concat({{0, 0, 0, 0x27, 0, 0, 0, 0x14}, Bytes(20, 0)})},
        {kBackgroundMode, "",
         Concat({{0, 0, 0, 0x07, 0, 0, 0, 0x1C}, kKorvatek, Bytes(20, 0)})},
        // Twenty bytes fill the field without a terminator.
        {kUserMode, twenty, Concat({{0, 0, 0, 0x27, 0, 0, 0, 0x14}, Ascii(twenty)})},
        {kBackgroundMode, twenty,
         Concat({{0, 0, 0, 0x07, 0, 0, 0, 0x1C}, kKorvatek, Ascii(twenty)})},
        // GBK text travels as its bytes; anything past 20 bytes is cut.
        {kUserMode, "\xC3\xDC\xC2\xEB",
         Concat({{0, 0, 0, 0x27, 0, 0, 0, 0x14}, {0xC3, 0xDC, 0xC2, 0xEB}, Bytes(16, 0)})},
        {kUserMode, twenty + "XYZ", Concat({{0, 0, 0, 0x27, 0, 0, 0, 0x14}, Ascii(twenty)})},
    };
    for (const Case& k : cases) {
        const Bytes frame = BuildPasswordRequest(k.mode, k.password);
        EXPECT_EQ(frame.size(), k.mode == kUserMode ? 28u : 36u);
        EXPECT_EQ(frame, k.expected) << k.mode << " '" << k.password << "'";
    }
}

TEST(PasswordFrame, AcceptanceRule) {
    struct Case {
        Bytes answer;
        int mode;
        bool accepted;
    };
    const Bytes tail(8, 0xAB);  // bytes 8 to 15 play no part
    const Case cases[] = {
        {Concat({{0, 0, 0, 0x27, 0, 0, 0, 8}, tail}), kUserMode, true},
        {Concat({{0, 0, 0, 0x07, 0, 0, 0, 8}, tail}), kBackgroundMode, true},
        {Concat({{0, 0, 0, 0x07, 0, 0, 0, 8}, tail}), kUserMode, false},  // other mode's echo
        {Concat({{0, 0, 0, 0x27, 0, 0, 0, 8}, tail}), kBackgroundMode, false},
        {Concat({{0, 0, 0, 0x27, 0, 0, 0, 9}, tail}), kUserMode, false},  // byte 7 not 8
        {Concat({{0, 0, 0, 0x27, 0, 0, 1, 8}, tail}), kUserMode, false},  // bytes 4-6 not 0
        {Concat({{0, 0, 1, 0x27, 0, 0, 0, 8}, tail}), kUserMode, false},  // bytes 0-2 not 0
        {Bytes(16, 0), kUserMode, false},                                  // nothing arrived
        {{0, 0, 0, 0x27, 0, 0, 0}, kUserMode, false},                      // too short to tell
    };
    for (const Case& k : cases) EXPECT_EQ(IsPasswordReplyOk(k.answer, k.mode), k.accepted);
}

TEST(ResetFrame, RequestAndConfirmation) {
    EXPECT_EQ(BuildResetRequest(), Concat({{0, 0, 0, 0x0A, 0, 0, 0, 8}, kKorvatek}));
    struct Case {
        Bytes answer;
        bool confirmed;
    };
    const Case cases[] = {
        {Concat({{0, 0, 0, 0x0A}, Bytes(12, 0x5A)}), true},  // any 12 bytes after the echo
        {Concat({{0, 0, 0, 0x0A}, Bytes(12, 0)}), true},
        {Concat({{0, 0, 0, 0x0B}, Bytes(12, 0)}), false},
        {Concat({{0, 0, 1, 0x0A}, Bytes(12, 0)}), false},
        {Bytes(16, 0), false},
        {{0, 0, 0}, false},
    };
    for (const Case& k : cases) EXPECT_EQ(IsResetConfirmed(k.answer), k.confirmed);
}

}  // namespace
}  // namespace kvr::proto
