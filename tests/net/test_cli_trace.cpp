// kvr-508-cli --trace FILE against simulated gateways with passwords: every
// frame of the password, read and write exchanges is in the file in hex, and
// no password byte sequence is, neither in hex nor as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "net/support/cli_runner.h"
#include "sim/simulator.h"
#include "support/trace_hex.h"

namespace kvr {
namespace {

using kvr::test::TraceHex;

using testing_cli::CliRun;
using testing_cli::RunCli;

constexpr const char* kGatewayIp = "127.0.0.2";
// ExpectNoPasswordIn searches the traces for every three-byte run of these two passwords. Their
// length shows in the expected trace lines as "**(8 bytes)".
constexpr const char* kUserPassword = "Qx#7392v";        // 8 bytes
constexpr const char* kBackgroundPassword = "Zk!5810w";  // 8 bytes

// The whole file is read in binary mode, so any byte the trace wrote comes back unchanged.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// |trace| without the time at the start of each line, whose digits may match
// a run of a password's digits by chance.
std::string WithoutTimes(const std::string& trace) {
    // Each line is kept from its first space onward, so a line "<time> send ..." becomes " send
    // ...". A line with no space is kept whole.
    std::istringstream lines(trace);
    std::string rest;
    for (std::string line; std::getline(lines, line);) {
        const std::size_t afterTime = line.find(' ');
        rest += afterTime == std::string::npos ? line : line.substr(afterTime);
        rest += '\n';
    }
    return rest;
}

// Fails for every three bytes of a password found in |trace| (times left
// out), as text or in hex (three: any shorter run of hex may be other bytes
// by chance).
void ExpectNoPasswordIn(const std::string& trace) {
    // The window slides one byte at a time. An 8-byte password gives six three-byte parts, from i
    // = 0 to 5, and each part is searched both as text and in TraceHex form.
    const std::string frames = WithoutTimes(trace);
    // Each const char* is copied into a std::string, so that size() and substr() can be used on
    // it.
    for (const std::string password : {kUserPassword, kBackgroundPassword}) {
        for (std::size_t i = 0; i + 3 <= password.size(); ++i) {
            const std::string part = password.substr(i, 3);
            EXPECT_EQ(frames.find(part), std::string::npos) << part << "\n" << trace;
            EXPECT_EQ(frames.find(TraceHex(part)), std::string::npos) << TraceHex(part) << "\n" << trace;
        }
    }
}

// SetUp gives the gateway both passwords, so every run in these tests has to send one before it
// can read or write.
class CliTrace : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kvr-cli-trace-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        sim::GatewayConfig gateway;
        gateway.name = "KVR-GW-001";
        gateway.userPassword = kUserPassword;
        gateway.backgroundPassword = kBackgroundPassword;
        sim::SimulatorOptions options;
        options.loopbackOnly = true;
        simulator_ = std::make_unique<sim::Simulator>(std::vector<sim::GatewayConfig>{gateway}, options);
        ASSERT_TRUE(simulator_->WaitReady()) << simulator_->error();
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    std::unique_ptr<sim::Simulator> simulator_;
};

TEST_F(CliTrace, ReadsAndWritesAreTracedWithThePasswordsMasked) {
    const std::string trace = Path("trace.log");
    // The spaces at both ends make peer match only the whole address field that sits between the
    // direction word and "cmd=".
    const std::string peer = std::string(" ") + kGatewayIp + ":18801 ";
    const std::string saved = Path("saved.inf");
    struct Case {
        const char* what;
        std::vector<std::string> args;
        std::string input;
        std::vector<std::string> lines;  // what lines of the trace hold, in this order
    } cases[] = {
        {"user read",
         {"--trace", trace, "read", kGatewayIp, "--mode", "user", "--password-stdin"},
         std::string(kUserPassword) + "\n",
         {"send" + peer + "cmd=0x27 len=28 00 00 00 27 00 00 00 14 password=**(8 bytes)",
          "receive" + peer + "cmd=0x27 len=16 00 00 00 27 00 00 00 08 password=**(0 bytes)",
          "send" + peer + "cmd=0x25 len=8 00 00 00 25 00 00 00 00",
          "receive" + peer + "cmd=0x25 len=60 00 00 00 25 00 00 00 34 "}},
        {"background read, --trace after the command",
         {"read", kGatewayIp, "--mode", "background", "--password-stdin", "-o", saved, "--trace", trace},
         std::string(kBackgroundPassword) + "\n",
         {"send" + peer + "cmd=0x07 len=36 00 00 00 07 00 00 00 1c 4b 6f 72 76 61 74 65 6b password=**(8 bytes)",
          "receive" + peer + "cmd=0x07 len=16",
          "send" + peer + "cmd=0x05 len=8",
          "receive" + peer + "cmd=0x05 len=164 ",
          "user-password=**(8 bytes)",
          "admin-password=**(8 bytes)"}},
        {"background write",
         {"--trace", trace, "write", kGatewayIp, saved, "--password-stdin"},
         std::string(kBackgroundPassword) + "\n",
         {"send" + peer + "cmd=0x07 len=36 ",
          "send" + peer + "cmd=0x06 len=164 00 00 00 06 00 00 00 9c ",
          "user-password=**(8 bytes) admin-password=**(8 bytes)",
          "receive" + peer + "cmd=0x06 len=16"}},
    };
    // The "background write" case writes the file that the case before it saved, so the cases must
    // run in this order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old trace is removed first, so the text read after the run comes from this run
        // alone.
        std::filesystem::remove(trace);
        const CliRun run = RunCli(c.args, c.input);
        ASSERT_EQ(run.status, 0) << run.out << run.err;
        const std::string text = ReadFile(trace);
        std::size_t at = 0;
        for (const std::string& expected : c.lines) {
            // Each search starts at the previous match, so the expected lines must appear in the
            // listed order. A line that is not found leaves at unchanged, and the lines after it
            // are still checked.
            const std::size_t found = text.find(expected, at);
            EXPECT_NE(found, std::string::npos) << expected << "\n" << text;
            if (found != std::string::npos) at = found;
        }
        // Every line starts with its UTC time.
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            // Each line must start with a time of the form YYYY-MM-DDThh:mm:ss.mmmZ: '-' at index
            // 4, 'T' at 10 and 'Z' at 23. Text must follow it, which is why the size must be over
            // 25.
            EXPECT_EQ(line.size() > 25 && line[4] == '-' && line[10] == 'T' && line[23] == 'Z', true) << line;
        }
        ExpectNoPasswordIn(text);
    }
}

TEST_F(CliTrace, ATraceFileThatCannotBeWrittenIsBadUsageAndNothingIsSent) {
    // The three cases are a path whose directory does not exist, a directory, and an empty name.
    // None of them can be opened as a trace file.
    const std::string cases[] = {Path("missing/trace.log"), dir_.string(), ""};
    for (const std::string& file : cases) {
        const CliRun run = RunCli({"--trace", file, "read", kGatewayIp, "--mode", "user", "--password-stdin"},
                                  std::string(kUserPassword) + "\n");
        // The trace file is checked before any search or connection, so the run ends as bad usage
        // (status 2) and prints nothing.
        EXPECT_EQ(run.status, 2) << file;
        EXPECT_NE(run.err.find("trace file"), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    EXPECT_EQ(simulator_->gateway(0).ConnectionCount(), 0);
}

}  // namespace
}  // namespace kvr
