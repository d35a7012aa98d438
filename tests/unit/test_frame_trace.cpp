// The frame trace's text: every frame that carries a password shows its
// fields masked and none of its bytes; the rest in hex.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "model/configuration.h"
#include "protocol/config_block.h"
#include "protocol/frame.h"
#include "protocol/frame_trace.h"
#include "protocol/frame_trace_text.h"
#include "protocol/password_frame.h"
#include "support/trace_hex.h"

namespace kvr::proto {
namespace {

using kvr::test::TraceHex;

// Turns a fixed-size array, the kind BuildAnswer returns, into a vector so it fits the frame field
// of a case.
template <std::size_t N>
std::vector<std::uint8_t> Bytes(const std::array<std::uint8_t, N>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// A configuration whose passwords are |user| and |admin|.
std::unique_ptr<CConfiguration> WithPasswords(const std::string& user, const std::string& admin) {
    auto configuration = std::make_unique<CConfiguration>();
    configuration->m_advance.m_strUserPassword = user;
    configuration->m_advance.m_strAdminPassword = admin;
    return configuration;
}

// A read reply of |mode| holding the passwords of |configuration|: the write
// request's block under the read command.
std::vector<std::uint8_t> ReadReplyOf(const CConfiguration& configuration, int mode) {
    // Builds the write request and puts the read command in its place. The result is a frame laid
    // out like a read reply that carries this block.
    std::vector<std::uint8_t> reply = BuildWriteRequest(configuration, mode);
    SetFrameCommand(reply, ReadCommand(mode));
    return reply;
}

// The lengths follow the codecs. A password request is the 8-byte header plus a 20-byte field, 28
// bytes in all, or 36 with the background tag word. The masked text gives the password's byte
// count, never its bytes. The hidden texts make sure neither the password nor its hex form reaches
// the line.
TEST(FrameTraceText, MasksEveryPasswordFieldAndShowsTheRest) {
    const std::string user = "Us3r-Secret";   // 11 bytes
    const std::string admin = "AdminPw#42";   // 10 bytes
    const std::unique_ptr<CConfiguration> owned = WithPasswords(user, admin);
    const CConfiguration& configuration = *owned;
    std::vector<std::uint8_t> cut = BuildPasswordRequest(kUserMode, "abcd");
    // Twelve bytes keep the header and only the first four password bytes, so the masking must
    // handle a field that runs past the end of the frame.
    cut.resize(12);  // a frame cut inside its password field
    struct Case {
        const char* what;
        std::vector<std::uint8_t> frame;
        std::uint32_t exchange;
        std::vector<std::string> shown;   // texts the line holds
        std::vector<std::string> hidden;  // texts it must not hold
    } cases[] = {
        {"user password request", BuildPasswordRequest(kUserMode, "abcd"), PWD_CMD_USER,
         {"cmd=0x27 len=28 00 00 00 27 00 00 00 14 password=**(4 bytes)"}, {"abcd", TraceHex("abcd")}},
        {"background password request", BuildPasswordRequest(kBackgroundMode, user), PWD_CMD_BACKGROUND,
         {"cmd=0x07 len=36", TraceHex("Korvatek") + " password=**(11 bytes)"}, {user, TraceHex(user)}},
        {"a full-width password", BuildPasswordRequest(kUserMode, std::string(20, 'x')), PWD_CMD_USER,
         {"password=**(20 bytes)"}, {TraceHex("xx")}},
        {"cut inside the field", cut, PWD_CMD_USER, {"len=12 00 00 00 27 00 00 00 14 password=**(4 bytes)"},
         {TraceHex("abcd")}},
        {"user block written", BuildWriteRequest(configuration, kUserMode), WRITE_CMD_USER,
         {"cmd=0x26 len=60", "user-password=**(11 bytes)"}, {TraceHex(user)}},
        {"background block written", BuildWriteRequest(configuration, kBackgroundMode), WRITE_CMD_BACKGROUND,
         {"cmd=0x06 len=164", "user-password=**(11 bytes) admin-password=**(10 bytes)"},
         {TraceHex(user), TraceHex(admin)}},
        {"user block read", ReadReplyOf(configuration, kUserMode), READ_CMD_USER,
         {"cmd=0x25 len=60", "user-password=**(11 bytes)"}, {TraceHex(user)}},
        {"background block read", ReadReplyOf(configuration, kBackgroundMode), READ_CMD_BACKGROUND,
         {"cmd=0x05 len=164", "admin-password=**(10 bytes)"}, {TraceHex(user), TraceHex(admin)}},
        // A reply naming another command is masked as the answer it should
        // have been, and as what it says it is.
        {"background block answering a user read", ReadReplyOf(configuration, kBackgroundMode), READ_CMD_USER,
         {"cmd=0x05 len=164"}, {TraceHex(user), TraceHex(admin)}},
        {"answer with a password's command", Bytes(BuildAnswer(PWD_CMD_USER, 8)), PWD_CMD_USER, {"cmd=0x27 len=16 00 00 00 27 00 00 00 08 password=**(0 bytes)"}, {}},
        {"read request: nothing to mask", BuildReadRequest(kUserMode), READ_CMD_USER,
         {"cmd=0x25 len=8 00 00 00 25 00 00 00 00"}, {"**"}},
        {"reset: nothing to mask", BuildFrame(RESET_CMD, {}), RESET_CMD, {"cmd=0x0a len=8"}, {"**"}},
        {"shorter than a command", {0x00, 0x27}, PWD_CMD_USER, {"cmd=? len=2 00 27"}, {}},
    };
    // SCOPED_TRACE names the case in any failure. Every shown text must appear somewhere in the
    // line, and no hidden text may appear.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = FrameText(c.frame, c.exchange);
        for (const std::string& shown : c.shown) EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;
        for (const std::string& hidden : c.hidden) EXPECT_EQ(text.find(hidden), std::string::npos) << hidden << "\n" << text;
    }
}

// Marks every byte inside the places PasswordFieldsOf gives for the command, then requires a byte
// to be masked exactly when it holds 'P'. The header and tag word contain no 'P', so a place that
// is too short, too long or shifted fails. masked.at throws if a place reaches past the frame.
TEST(FrameTraceText, PasswordFieldsAreWhereTheCodecsPutThem) {
    // The masked places must cover exactly the bytes the codecs write the
    // password to: a 20-byte password fills its field.
    const std::string twenty(20, 'P');
    const std::pair<std::vector<std::uint8_t>, std::uint32_t> frames[] = {
        {BuildPasswordRequest(kUserMode, twenty), PWD_CMD_USER},
        {BuildPasswordRequest(kBackgroundMode, twenty), PWD_CMD_BACKGROUND},
        {BuildWriteRequest(*WithPasswords(twenty, twenty), kUserMode), WRITE_CMD_USER},
        {BuildWriteRequest(*WithPasswords(twenty, twenty), kBackgroundMode), WRITE_CMD_BACKGROUND},
    };
    for (const auto& [frame, command] : frames) {
        std::vector<bool> masked(frame.size(), false);
        for (const PasswordFieldPlace& field : PasswordFieldsOf(command)) {
            for (std::size_t i = field.offset; i < field.offset + field.size; ++i) masked.at(i) = true;
        }
        for (std::size_t i = 0; i < frame.size(); ++i) {
            EXPECT_EQ(frame[i] == 'P', masked[i]) << "command " << command << " byte " << i;
        }
    }
}

TEST(FrameTraceText, ALineHasTimeDirectionPeerAndFrame) {
    using namespace std::chrono;
    const sys_days day = year(2026) / 12 / 12;
    const auto time = day + hours(21) + minutes(4) + seconds(5) + milliseconds(67);
    const std::string line = TraceLine(time, FrameDirection::kReceived, {0x7F000002u, 18801},
                                       BuildReadRequest(kUserMode), READ_CMD_USER);
    EXPECT_EQ(line, "2026-12-12T21:04:05.067Z receive 127.0.0.2:18801 cmd=0x25 len=8 00 00 00 25 00 00 00 00\n");
}

TEST(FrameTrace, AFileThatCannotBeWrittenIsRefusedWithAReason) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kvr-frame-trace-test";
    std::filesystem::create_directories(dir);
    // An empty path, a folder, and a file inside a folder that does not exist must each fail to
    // open and leave a non-empty error text.
    const std::string cases[] = {"", dir.string(), (dir / "missing" / "trace.log").string()};
    for (const std::string& path : cases) {
        std::string error;
        EXPECT_EQ(FrameTrace::Open(path, error), nullptr) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    // A good one appends: the lines of an earlier run stay.
    const std::string file = (dir / "trace.log").string();
    // Text already in the file before the trace opens it, to show whether Open keeps or truncates
    // it.
    std::ofstream(file) << "earlier\n";
    std::string error;
    {
        // The trace lives only in this block, so it is destroyed and its file closed before the
        // test reads the file.
        const std::unique_ptr<FrameTrace> trace = FrameTrace::Open(file, error);
        ASSERT_NE(trace, nullptr) << error;
        trace->Record(FrameDirection::kSent, {0x7F000002u, 18801}, BuildPasswordRequest(kUserMode, "pw"),
                      PWD_CMD_USER);
    }
    std::string text;
    {
        // Closed before the folder is removed: Windows keeps an open file.
        std::ifstream in(file);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // rfind with start position 0 only checks for a prefix: the earlier line must still begin the
    // file.
    EXPECT_EQ(text.rfind("earlier\n", 0), 0u);
    EXPECT_NE(text.find(" send 127.0.0.2:18801 cmd=0x27 len=28 "), std::string::npos) << text;
    // The password's bytes must not appear in hex anywhere in the file; only the masked field may
    // stand for them.
    EXPECT_EQ(text.find(TraceHex("pw")), std::string::npos) << text;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kvr::proto
