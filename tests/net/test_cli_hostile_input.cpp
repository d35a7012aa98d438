// kvr-508-cli against hostile input: files that are no regular or no
// configuration files, output targets it must not replace, endless or
// unencodable passwords, names full of terminal controls, forged search
// replies and more gateways than the report table holds. Every case has a
// defined result, quickly, and nothing reaches a gateway that should not.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "net/support/cli_runner.h"
#include "protocol/socket.h"
#include "report/make_report.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "sim/simulator.h"

namespace kvr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_cli::CliRun;
using testing_cli::RunCli;

constexpr const char* kGatewayIp = "127.0.0.2";

std::string Utf8(TextId id) { return std::string(TextUtf8(id)); }

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class CliHostileInput : public ::testing::Test {
protected:
    void SetUp() override {
        savedUmask_ = umask(022);
        dir_ = fs::temp_directory_path() / ("kvr-cli-hostile-" + std::to_string(getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    void TearDown() override {
        fs::remove_all(dir_);
        umask(savedUmask_);
    }
    void Start(std::vector<sim::GatewayConfig> gateways) {
        sim::SimulatorOptions options;
        options.loopbackOnly = true;  // each gateway answers at its own address
        simulator_ = std::make_unique<sim::Simulator>(std::move(gateways), options);
        ASSERT_TRUE(simulator_->WaitReady()) << simulator_->error();
    }
    static sim::GatewayConfig Gateway(const std::string& gbkName = "KVR-GW-001") {
        sim::GatewayConfig config;
        config.name = gbkName;
        return config;
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    // A good user configuration file, made by the program itself.
    std::string GoodFile() {
        const std::string path = Path("good.inf");
        EXPECT_EQ(RunCli({"inf", "new", "--mode", "user", "-o", path}).status, 0);
        return path;
    }

    fs::path dir_;
    std::unique_ptr<sim::Simulator> simulator_;
    mode_t savedUmask_ = 0;
};

TEST_F(CliHostileInput, InputsThatAreNoRegularFilesAreRefusedAtOnce) {
    Start({Gateway()});
    const std::string fifo = Path("fifo.inf");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string good = GoodFile();
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"inf", "show", fifo}, 1, Utf8(text::kNotARegularFile)},
        {{"inf", "show", "/dev/null"}, 1, Utf8(text::kNotARegularFile)},
        {{"write", kGatewayIp, fifo}, 1, Utf8(text::kNotARegularFile)},
        {{"write", kGatewayIp, "/dev/null"}, 1, Utf8(text::kNotARegularFile)},
        {{"read", "--from", fifo, "--mode", "user"}, 2, "not a regular file"},
        {{"write", "--from", "/dev/zero", good}, 2, "not a regular file"},
        {{"reset", "--from", dir_.string()}, 2, "not a regular file"},
    };
    for (const Case& c : cases) {
        const auto start = std::chrono::steady_clock::now();
        const CliRun run = RunCli(c.args, "", 10s);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s) << c.args[0];
        EXPECT_EQ(run.status, c.status) << c.args[0] << " " << c.args[2] << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(simulator_->gateway(0).ConnectionCount(), 0);
    EXPECT_EQ(simulator_->gateway(0).DiscoveryRequestCount(), 0);

    // Standard input is the one stream --from takes: "-".
    const CliRun fromInput = RunCli({"reset", "--from", "-", "--json"}, "# list\n127.0.0.2\n");
    EXPECT_EQ(fromInput.status, 0) << fromInput.err;
    EXPECT_EQ(fromInput.JsonLines().size(), 1u);
    EXPECT_EQ(RunCli({"read", "--from", "-", "--mode", "user", "--password-stdin"}, "x\n").status, 2);
}

TEST_F(CliHostileInput, WriteRefusesAFileThatIsNoConfigurationAndSendsNothing) {
    Start({Gateway()});
    const std::vector<std::uint8_t> before = simulator_->gateway(0).UserBlock();
    // Random bytes, a zero byte and a terminal escape among them.
    static constexpr char kRandom[] = "\x13\x8f\xff\x00 garbage\r\n\x1b[2J";
    const std::pair<const char*, std::string> cases[] = {
        {"empty.inf", ""},
        {"random.inf", std::string(kRandom, sizeof kRandom - 1)},
        {"other.inf", Utf8ToGbk("用户配置/后台配置标志\t\t其它\r\n")},
    };
    for (const auto& [name, bytes] : cases) {
        std::ofstream(Path(name), std::ios::binary) << bytes;
        const CliRun run = RunCli({"write", kGatewayIp, Path(name)}, "secret\n");
        EXPECT_EQ(run.status, 1) << name;
        EXPECT_EQ(run.out, "") << name;  // no "written"
        EXPECT_NE(run.err.find(Utf8(text::kNotAConfigurationFile)), std::string::npos) << run.err;
        // inf show shows the defaults it reads, as the window opens them, and warns.
        const CliRun shown = RunCli({"inf", "show", Path(name)});
        EXPECT_EQ(shown.status, 0) << name;
        EXPECT_NE(shown.err.find(Utf8(text::kNotAConfigurationFile)), std::string::npos) << name;
    }
    EXPECT_EQ(simulator_->gateway(0).ConnectionCount(), 0);
    EXPECT_EQ(simulator_->gateway(0).UserBlock(), before);
}

TEST_F(CliHostileInput, OutputRefusesTargetsThatAreNoWritableRegularFile) {
    Start({Gateway()});
    const std::string victim = Path("victim.txt");
    std::ofstream(victim) << "victim";
    fs::create_symlink(victim, Path("link.inf"));
    ASSERT_EQ(mkfifo(Path("fifo.inf").c_str(), 0600), 0);
    const std::string readOnly = Path("read-only.inf");
    std::ofstream(readOnly) << "kept";
    fs::permissions(readOnly, fs::perms::owner_read);
    const std::pair<std::string, TextId> cases[] = {
        {Path("link.inf"), text::kSaveTargetNotRegular},
        {Path("fifo.inf"), text::kSaveTargetNotRegular},
        {"/dev/null", text::kSaveTargetNotRegular},
        {readOnly, text::kSaveTargetReadOnly},
    };
    for (const auto& [target, message] : cases) {
        const CliRun read = RunCli({"read", kGatewayIp, "--mode", "user", "-o", target}, "", 20s);
        EXPECT_EQ(read.status, 1) << target;
        EXPECT_NE(read.out.find(Utf8(message)), std::string::npos) << read.out;
        const CliRun made = RunCli({"inf", "new", "--mode", "user", "-o", target}, "", 10s);
        EXPECT_EQ(made.status, 1) << target;
        EXPECT_NE(made.err.find(Utf8(message)), std::string::npos) << made.err;
    }
    EXPECT_EQ(ReadFile(victim), "victim");
    EXPECT_TRUE(fs::is_symlink(Path("link.inf")));
    EXPECT_TRUE(fs::is_fifo(Path("fifo.inf")));
    EXPECT_EQ(ReadFile(readOnly), "kept");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));

    // Saved files hold passwords: the owner's alone, under umask 022 too.
    struct stat status {};
    ASSERT_EQ(RunCli({"read", kGatewayIp, "--mode", "user", "-o", Path("saved.inf")}, "", 20s).status, 0);
    ASSERT_EQ(stat(Path("saved.inf").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
}

TEST_F(CliHostileInput, PasswordsThatCannotBeSentAreRefusedBeforeAnythingIsSent) {
    sim::GatewayConfig locked = Gateway();
    locked.userPassword = "1234";
    Start({locked});
    const std::string endless(4 << 20, 'x');  // no line end
    const std::pair<std::string, std::string> cases[] = {
        {endless, "longer than 20 bytes"},
        {std::string(21, 'x') + "\n", "longer than 20 bytes"},
        {"p\xC3\xA4ss\n", "GBK"},             // "päss": no GBK code for ä
        {"\xF0\x9F\x94\x91\n", "GBK"},        // a key emoji
    };
    for (const auto& [input, message] : cases) {
        const auto start = std::chrono::steady_clock::now();
        const CliRun run = RunCli({"read", kGatewayIp, "--mode", "user", "--password-stdin"}, input, 20s);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
        EXPECT_EQ(run.status, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
    EXPECT_EQ(simulator_->gateway(0).ConnectionCount(), 0);
    // The right password, sent once the gateway is found, is taken.
    EXPECT_EQ(RunCli({"read", kGatewayIp, "--mode", "user", "--password-stdin"}, "1234\n").status, 0);
}

TEST_F(CliHostileInput, ControlCharactersInNamesReachTheTerminalEscaped) {
    // A name that would retitle the terminal, and one that would forge a row.
    Start({Gateway("\x1b]0;owned\x07"), [] {
               sim::GatewayConfig second = Gateway("a\nb\tc\x9b" "1m");
               second.address = 0x7F000003u;
               second.mac[5] = 3;
               return second;
           }()});
    const CliRun first = RunCli({"discover", "--at", "127.0.0.2"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_NE(first.out.find("\\x1b]0;owned\\x07"), std::string::npos) << first.out;
    const CliRun second = RunCli({"discover", "--at", "127.0.0.3"});
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.Lines().size(), 2u) << second.out;  // heading and one row
    EXPECT_NE(second.out.find("a\\x0ab\\x09c"), std::string::npos) << second.out;

    const CliRun read = RunCli({"read", "127.0.0.2", "127.0.0.3", "--mode", "user"});
    ASSERT_EQ(read.status, 0) << read.err;
    const CliRun saved = RunCli({"read", "127.0.0.2", "--mode", "user", "-o", Path("named.inf")});
    ASSERT_EQ(saved.status, 0) << saved.err;
    const CliRun shown = RunCli({"inf", "show", Path("named.inf")});
    ASSERT_EQ(shown.status, 0) << shown.err;
    for (const CliRun* run : {&first, &second, &read, &shown}) {
        EXPECT_EQ(run->out.find('\x1b'), std::string::npos) << run->out;
        EXPECT_EQ(run->out.find('\x07'), std::string::npos) << run->out;
    }
    EXPECT_NE(shown.out.find("\\x1b]0;owned\\x07"), std::string::npos) << shown.out;
    // JSON escapes them its own way, and keeps the name whole.
    const CliRun json = RunCli({"discover", "--at", "127.0.0.2", "--json"});
    EXPECT_EQ(json.JsonLines().at(0).at("name"), "\x1b]0;owned\x07");
}

TEST_F(CliHostileInput, AReplyFromAnotherSourceIsNoAnswerToTheSearch) {
    sim::GatewayConfig forged = Gateway();
    forged.discoveryReplyFrom = 0x7F000009u;  // names 127.0.0.2, comes from .9
    Start({forged});
    const CliRun discover = RunCli({"discover", "--at", kGatewayIp}, "", 20s);
    EXPECT_EQ(discover.status, 1);
    const CliRun read = RunCli({"read", kGatewayIp, "--mode", "user"}, "", 20s);
    EXPECT_EQ(read.status, 1);
    EXPECT_EQ(read.out.rfind("127.0.0.2\tfailed\tdiscover\t", 0), 0u) << read.out;
    EXPECT_EQ(simulator_->gateway(0).ConnectionCount(), 0);
}

TEST_F(CliHostileInput, ListenSaysWhenGatewaysBeyondTheTableAreIgnored) {
    constexpr std::uint16_t kPort = 16813;
    constexpr std::uint32_t kGateways = 65535 + 50;
    // Sends the reports of every gateway again and again until the listener
    // has ended: whatever a slow start (a sanitizer, a busy machine) misses
    // comes again. A probe that bound the port to see whether the listener
    // holds it could take the port from the listener itself.
    std::jthread sender([](std::stop_token stop) {
        net::Socket socket = net::Socket::Udp();
        while (!stop.stop_requested()) {
            for (std::uint32_t n = 0; n < kGateways && !stop.stop_requested(); ++n) {
                socket.SendTo(report::testing::MakeReport(report::testing::MacOf(n), {10, 0, 0, 1}, "GW"),
                              {net::kLoopbackAddress, kPort});
                // Paced so that a listener slowed down by a sanitizer keeps up
                // (on a busy machine the sleeps last longer, and so it still does).
                if (n % 32 == 0) std::this_thread::sleep_for(1ms);
            }
        }
    });
    // Long enough for a sanitized listener on a busy machine to fill its
    // table: it handles every report and prints a line for each.
    const CliRun run = RunCli({"listen", "--port", std::to_string(kPort), "--seconds", "25"}, "", 120s);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.Lines().size() >= 65535u, true);
    EXPECT_NE(run.err.find("65535 gateways listed, the limit: reports from new gateways are ignored"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("beyond the limit were ignored"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace kvr
