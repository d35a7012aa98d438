// kvr-508-cli, each command once against simulated gateways on loopback: the
// real program is run, its exit status, output and --json checked, and the
// simulator asked what reached the gateway.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/file_labels.h"
#include "model/inf_reader.h"
#include "net/support/cli_runner.h"
#include "protocol/config_block.h"
#include "protocol/frame.h"
#include "protocol/socket.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "sim/simulator.h"

namespace kvr {
namespace {

using namespace std::chrono_literals;
using testing_cli::CliRun;
using testing_cli::RunCli;
using nlohmann::json;

// The address the tests expect from a gateway whose address is left at its default, as Gateway()
// leaves it.
constexpr const char* kGatewayIp = "127.0.0.2";
// Nothing listens or answers here.
constexpr const char* kEmptyIp = "127.0.0.77";

// The expected text of a message id in UTF-8, in the default language.
std::string Utf8(TextId id) { return std::string(TextUtf8(id)); }

std::string ReadFile(const std::filesystem::path& path) {
    // Opened in binary mode so that CRLF line ends reach the caller unchanged, which the check on
    // a saved file relies on.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The data bytes of the write request the file turns into: what a gateway
// stores when the file is written to it.
std::vector<std::uint8_t> BlockOfFile(const std::filesystem::path& path, int& mode) {
    CConfiguration configuration;
    // ReadInf returns the file's mode through |mode|, and the request built next depends on it, so
    // a user file and a background file give different blocks.
    mode = ReadInf(ReadFile(path), configuration);
    std::vector<std::uint8_t> request = proto::BuildWriteRequest(configuration, mode);
    // Keeps only the bytes after the first 8 of the request, which is the part compared against
    // the gateway's stored block.
    return {request.begin() + 8, request.end()};
}

class CliCommands : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("kvr-cli-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // Removes the directory even after a failed test, together with every file the CLI wrote into
    // it.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Each gateway answers the search at its own address only (the shared
    // responder of the default mode answers a unicast search with every
    // gateway); |broadcast| starts the default mode for the broadcast search.
    void Start(std::vector<sim::GatewayConfig> gateways, bool broadcast = false) {
        sim::SimulatorOptions options;
        // Only the loopback-only mode is started unless the test asks for the broadcast search.
        options.loopbackOnly = !broadcast;
        simulator_ = std::make_unique<sim::Simulator>(std::move(gateways), options);
        // The simulator's error text explains a start that never became ready.
        ASSERT_TRUE(simulator_->WaitReady()) << simulator_->error();
    }
    // |name| in UTF-8; the gateway holds it in GBK.
    static sim::GatewayConfig Gateway(const std::string& name = "KVR-GW-001") {
        sim::GatewayConfig config;
        // Converted to GBK here, so tests compare UTF-8 output against the UTF-8 name they passed
        // in.
        config.name = Utf8ToGbk(name);
        return config;
    }
    // A path inside this test's own directory.
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
    std::unique_ptr<sim::Simulator> simulator_;
};

TEST_F(CliCommands, EveryCommandHasHelp) {
    for (const std::string command : {"discover", "read", "write", "reset", "listen", "inf"}) {
        const CliRun run = RunCli({command, "--help"});
        EXPECT_EQ(run.status, 0) << command;
        // rfind at position 0 checks that the help text starts with the usage line of the command.
        EXPECT_EQ(run.out.rfind("usage: kvr-508-cli " + command, 0), 0u) << run.out;
    }
    const CliRun top = RunCli({"--help"});
    EXPECT_EQ(top.status, 0);
    // The top-level help has to name every command somewhere in its text.
    for (const char* command : {"discover", "read", "write", "reset", "listen", "inf"})
        EXPECT_NE(top.out.find(command), std::string::npos) << command;
}

TEST_F(CliCommands, BadUsageExitsWithTwoBeforeTouchingTheNetwork) {
    // Each case is rejected while the arguments are checked, for example a missing value, an
    // address above 255 or a broadcast address, two gateways sharing one -o file, zero jobs, a
    // port beyond 65535, or --reset given a value.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"discover", "--bogus"},
        {"discover", "--at", "not-an-ip"},
        {"read", kGatewayIp},                                  // no --mode
        {"read", kGatewayIp, "--mode", "admin"},
        {"read", "--mode", "user"},                            // no address
        {"read", "300.1.1.1", "--mode", "user"},
        {"read", "255.255.255.255", "--mode", "user"},         // no broadcast target
        {"read", "127.0.0.2", "127.0.0.3", "--mode", "user", "-o", "same.inf"},
        {"read", kGatewayIp, "--mode", "user", "--jobs", "0"},
        {"read", kGatewayIp, "--mode"},                        // value missing
        {"read", "--from", "/nonexistent/devices.txt", "--mode", "user"},
        {"write"},
        {"write", "file.inf"},                                 // no address
        {"write", kGatewayIp, "file.inf", "--reset=yes"},
        {"reset"},
        {"listen", "--port", "70000"},
        {"listen", "--seconds", "0"},
        {"inf"},
        {"inf", "show"},
        {"inf", "new", "-o", "x.inf"},                         // no --mode
        {"inf", "new", "--mode", "user"},                      // no -o
        {"inf", "edit", "x.inf"},
    };
    // No simulator runs in this test, so every case must fail with status 2, an error text on
    // stderr, and nothing on stdout.
    for (const auto& args : cases) {
        const CliRun run = RunCli(args);
        std::string joined;
        // The joined arguments label any failing case in the test output.
        for (const auto& arg : args) joined += arg + " ";
        EXPECT_EQ(run.status, 2) << joined << run.err;
        EXPECT_FALSE(run.err.empty()) << joined;
        EXPECT_TRUE(run.out.empty()) << joined;
    }
}

TEST_F(CliCommands, PasswordsComeOnlyFromStandardInputAndAreBounded) {
    Start({Gateway()});
    // 21 bytes: longer than the prompt takes. No line at all: refused too.
    for (const std::string& input : {std::string(21, 'x') + "\n", std::string()}) {
        // Both inputs are refused as bad usage (exit 2): a 21-byte password, and standard input
        // that ends without a line.
        const CliRun run = RunCli({"read", kGatewayIp, "--mode", "user", "--password-stdin"}, input);
        EXPECT_EQ(run.status, 2) << run.err;
    }
    // A password on the command line is refused outright; only --password-stdin is accepted.
    EXPECT_EQ(RunCli({"read", kGatewayIp, "--mode", "user", "--password", "secret"}).status, 2);
    // No connection count proves that no refused run reached the gateway.
    EXPECT_EQ(simulator_->gateway(0).ConnectionCount(), 0);
}

TEST_F(CliCommands, DiscoverListsTheGatewaysAsTheWindowDoes) {
    Start({Gateway("KVR-GW-001"), [] {
               sim::GatewayConfig second = Gateway("二号网关");
               second.address = 0x7F000003u;
               second.mac = {0x00, 0x1c, 0x50, 0x00, 0x00, 0x03};
               second.userPassword = "pw";
               return second;
           }()},
          /*broadcast=*/true);

    const CliRun text = RunCli({"discover"});
    ASSERT_EQ(text.status, 0) << text.err;
    const auto lines = text.Lines();
    // Three lines: the heading line and one row for each gateway.
    ASSERT_EQ(lines.size(), 3u) << text.out;
    EXPECT_EQ(lines[0].rfind(Utf8(text::kListNumber), 0), 0u);  // the window's headings
    EXPECT_NE(text.out.find("二号网关"), std::string::npos);      // GBK shown as UTF-8

    const CliRun listed = RunCli({"discover", "--json"});
    ASSERT_EQ(listed.status, 0) << listed.err;
    const auto devices = listed.JsonLines();
    ASSERT_EQ(devices.size(), 2u);
    // Results are keyed by IP, so the check does not depend on the order in which gateways
    // answered.
    std::map<std::string, json> byIp;
    for (const auto& device : devices) byIp[device.at("ip")] = device;
    EXPECT_EQ(byIp.at("127.0.0.2").at("name"), "KVR-GW-001");
    EXPECT_EQ(byIp.at("127.0.0.3").at("name"), "二号网关");
    // The gateway with a password shows the "yes" text, and the one without shows the "no" text.
    EXPECT_EQ(byIp.at("127.0.0.3").at("userPassword"), Utf8(text::kPasswordYes));
    EXPECT_EQ(byIp.at("127.0.0.2").at("userPassword"), Utf8(text::kPasswordNo));
    EXPECT_EQ(byIp.at("127.0.0.2").at("remote"), Utf8(text::kRemoteAllowed));
}

TEST_F(CliCommands, SpeaksTheLanguageOfTheLocaleOrOfLang) {
    // A gateway with a password: headings, the password column and the
    // message of a wrong password.
    sim::GatewayConfig locked = Gateway("KVR-GW-001");
    locked.userPassword = "pw";
    Start({locked});
    // Judging by the cases below, the locale fields run from the strongest to the weakest setting:
    // LC_ALL, LC_MESSAGES, then LANG.
    const testing_cli::CliLocale english{nullptr, nullptr, "en_US.UTF-8"};
    const testing_cli::CliLocale chinese{nullptr, nullptr, "zh_CN.UTF-8"};
    const testing_cli::CliLocale none{nullptr, nullptr, nullptr};
    const testing_cli::CliLocale chineseMessagesOnly{nullptr, "zh_CN.UTF-8", "en_US.UTF-8"};
    const testing_cli::CliLocale englishOverAll{"en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8"};
    // Each case names the environment, the optional --lang words and the language every text must
    // then appear in; --lang always wins over the locale.
    const struct {
        const char* what;
        testing_cli::CliLocale locale;
        std::vector<std::string> lang;  // --lang words, if any
        Language expected;
    } cases[] = {
        {"LANG English", english, {}, Language::kEnglish},
        {"LANG Chinese", chinese, {}, Language::kChinese},
        {"no locale", none, {}, Language::kEnglish},
        {"LC_MESSAGES before LANG", chineseMessagesOnly, {}, Language::kChinese},
        {"LC_ALL before all", englishOverAll, {}, Language::kEnglish},
        {"--lang zh over LANG", english, {"--lang", "zh"}, Language::kChinese},
        {"--lang=en over LANG", chinese, {"--lang=en"}, Language::kEnglish},
    };
    // The same message id rendered in a chosen language, to compare against the CLI output.
    const auto utf8 = [](TextId id, Language language) { return std::string(TextUtf8(id, language)); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Here the --lang words come before the command word, as a global option.
        std::vector<std::string> discover = c.lang;
        for (const char* word : {"discover", "--at", kGatewayIp}) discover.push_back(word);
        // Runs with the case's locale and a 60-second limit.
        const CliRun found = RunCli(discover, "", std::chrono::seconds(60), c.locale);
        ASSERT_EQ(found.status, 0) << found.err;
        const auto lines = found.Lines();
        ASSERT_EQ(lines.size(), 2u) << found.out;
        std::string heading;
        // The expected heading line is every device-list heading in the expected language, joined
        // by tabs.
        for (const TextId id : text::kDeviceListHeadings) {
            if (!heading.empty()) heading += '\t';
            heading += utf8(id, c.expected);
        }
        EXPECT_EQ(lines[0], heading);
        // The password column comes before the adapter, which a search at an
        // address leaves empty.
        const std::string row = lines[1].substr(0, lines[1].rfind('\t'));
        EXPECT_EQ(row.substr(row.rfind('\t') + 1), utf8(text::kPasswordYes, c.expected));

        std::vector<std::string> read = {"read", kGatewayIp, "--mode", "user", "--password-stdin"};
        // For read, the --lang words are inserted right after the command word, so both positions
        // must be accepted.
        read.insert(read.begin() + 1, c.lang.begin(), c.lang.end());  // --lang after the command
        const CliRun failed = RunCli(read, "wrong\n", std::chrono::seconds(60), c.locale);
        EXPECT_EQ(failed.status, 1);
        // The wrong-password failure is a single line whose message is in the expected language.
        EXPECT_EQ(failed.out, std::string(kGatewayIp) + "\tfailed\tpassword\t" +
                                  utf8(text::kWrongPassword, c.expected) + "\n")
            << failed.out;
    }
    // A language that is not supported is bad usage (exit 2), and the error names the option.
    const CliRun bad = RunCli({"--lang", "fr", "discover"});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("--lang"), std::string::npos);
}

TEST_F(CliCommands, InfShowsTheFileInTheInterfaceLanguage) {
    const std::string file = Path("bg.inf");
    ASSERT_EQ(RunCli({"inf", "new", "--mode", "background", "-o", file}).status, 0);
    const CliRun english = RunCli({"--lang", "en", "inf", "show", file});
    ASSERT_EQ(english.status, 0) << english.err;
    // Each label and value is checked with its tab separator in the English wording.
    for (const char* shown : {"Network name\tModbus_TCP", "IP configuration\tDHCP", "Password\t",
                              "Admin_Password\t", "Work mode\tModbus_RTU mode"}) {
        EXPECT_NE(english.out.find(shown), std::string::npos) << shown << "\n" << english.out;
    }
    // Every byte of the English output is below 0x80, so no Chinese text leaks into it.
    for (const unsigned char c : english.out) EXPECT_LT(c, 0x80) << english.out;
    const CliRun chinese = RunCli({"--lang", "zh", "inf", "show", file});
    ASSERT_EQ(chinese.status, 0) << chinese.err;
    // The same file shown in Chinese uses the Chinese labels and values.
    EXPECT_NE(chinese.out.find("网络名称\tModbus_TCP"), std::string::npos) << chinese.out;
    EXPECT_NE(chinese.out.find("工作模式\tModbus_RTU模式"), std::string::npos) << chinese.out;
}

TEST_F(CliCommands, DiscoverAtOneAddress) {
    // A name JSON has to escape: quote, backslash, a control byte.
    sim::GatewayConfig second = Gateway("q\"b\\s\x01");
    second.address = 0x7F000003u;
    second.mac = {0x00, 0x1c, 0x50, 0x00, 0x00, 0x03};
    Start({Gateway(), second});
    // --at asks only the given address, so only the second gateway answers.
    const CliRun at = RunCli({"discover", "--at", "127.0.0.3", "--json"});
    ASSERT_EQ(at.status, 0) << at.err;
    ASSERT_EQ(at.JsonLines().size(), 1u);
    EXPECT_EQ(at.JsonLines()[0].at("ip"), "127.0.0.3");
    EXPECT_EQ(at.JsonLines()[0].at("name"), "q\"b\\s\x01");

    const CliRun nobody = RunCli({"discover", "--at", kEmptyIp});
    // When no gateway answers, the run exits with 1 and prints nothing.
    EXPECT_EQ(nobody.status, 1);
    EXPECT_TRUE(nobody.out.empty());
}

TEST_F(CliCommands, ReadPrintsTheConfigurationOrSavesTheFileTheWindowSaves) {
    Start({Gateway("KVR-GW-001")});
    const CliRun printed = RunCli({"read", kGatewayIp, "--mode", "user", "--json"});
    ASSERT_EQ(printed.status, 0) << printed.err << printed.out;
    const auto results = printed.JsonLines();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].at("address"), kGatewayIp);
    EXPECT_TRUE(results[0].at("ok"));
    // On success the step is null, and the configuration carries its mode and a non-empty list of
    // entries.
    EXPECT_TRUE(results[0].at("step").is_null());
    const json& configuration = results[0].at("configuration");
    EXPECT_EQ(configuration.at("mode"), "user");
    ASSERT_FALSE(configuration.at("entries").empty());

    const std::string file = Path("gw.inf");
    const CliRun saved = RunCli({"read", kGatewayIp, "--mode", "user", "-o", file});
    ASSERT_EQ(saved.status, 0) << saved.err << saved.out;
    // With -o, the text line reports the path it saved to instead of printing the configuration.
    EXPECT_EQ(saved.out, std::string(kGatewayIp) + "\tok\tsaved " + file + "\n");
    const std::string bytes = ReadFile(file);
    // The saved file has CRLF line ends.
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);  // the writer's own file

    // The file, shown with the reader's rules, holds what the read printed.
    const CliRun shown = RunCli({"inf", "show", file, "--json"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    // The saved file, read back through inf show, gives the same configuration JSON that the read
    // printed, so saving loses nothing.
    EXPECT_EQ(shown.JsonLines().at(0).at("configuration"), configuration);
    // Two read requests, one for each of the two read runs above.
    EXPECT_EQ(simulator_->gateway(0).RequestCount(proto::READ_CMD_USER), 2);
}

TEST_F(CliCommands, ReadBackgroundConfiguration) {
    Start({Gateway()});
    const CliRun run = RunCli({"read", kGatewayIp, "--mode", "background", "--json"});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    EXPECT_EQ(run.JsonLines().at(0).at("configuration").at("mode"), "background");
    // The background mode sends the background read command exactly once.
    EXPECT_EQ(simulator_->gateway(0).RequestCount(proto::READ_CMD_BACKGROUND), 1);
}

TEST_F(CliCommands, PasswordProtectedGatewayNeedsTheRightPasswordFromStandardInput) {
    sim::GatewayConfig protectedGateway = Gateway();
    protectedGateway.userPassword = "secret";
    Start({protectedGateway});
    struct Case {
        bool passwordStdin;
        std::string input;
        int status;
        std::string step;
        std::string message;
    };
    // The cases are: no password given (which fails with a hint naming --password-stdin), a wrong
    // password, the right one, and the right one followed by a CRLF line end that is stripped.
    const Case cases[] = {
        {false, "", 1, "password", "this gateway needs a password: give it with --password-stdin"},
        {true, "wrong\n", 1, "password", Utf8(text::kWrongPassword)},
        {true, "secret\n", 0, "", ""},
        {true, "secret\r\n", 0, "", ""},  // a line end typed on another system
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"read", kGatewayIp, "--mode", "user", "--json"};
        if (c.passwordStdin) args.push_back("--password-stdin");
        const CliRun run = RunCli(args, c.input);
        EXPECT_EQ(run.status, c.status) << c.input << run.err;
        // Neither the password nor the wrong guess is ever echoed to stdout.
        EXPECT_EQ(run.out.find("secret"), std::string::npos);  // never in the output
        EXPECT_EQ(run.out.find("wrong"), std::string::npos);
        // A JSON result line exists even on failure; only failures have their step and message
        // checked.
        const json result = run.JsonLines().at(0);
        if (c.status == 0) continue;
        EXPECT_EQ(result.at("step"), c.step);
        EXPECT_EQ(result.at("message"), c.message);
    }
}

TEST_F(CliCommands, ReadFailuresNameTheStepAndTheMessage) {
    sim::GatewayConfig confused = Gateway();
    // The gateway answers with an unexpected command, so the read step fails with the read-failed
    // text.
    confused.fault = sim::TcpFault::kWrongCommand;
    Start({confused});
    const CliRun run = RunCli({"read", kGatewayIp, "--mode", "user"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, std::string(kGatewayIp) + "\tfailed\tread\t" + Utf8(text::kReadFailed) + "\n");

    const CliRun nobody = RunCli({"read", kEmptyIp, "--mode", "user", "--json"});
    EXPECT_EQ(nobody.status, 1);
    // An address where nobody answers fails earlier, at the discover step.
    EXPECT_EQ(nobody.JsonLines().at(0).at("step"), "discover");
}

TEST_F(CliCommands, WriteStoresTheFileAndResetsOnlyWhenAsked) {
    Start({Gateway()});
    const std::string file = Path("new.inf");
    ASSERT_EQ(RunCli({"inf", "new", "--mode", "user", "-o", file}).status, 0);
    int mode = -1;
    const std::vector<std::uint8_t> expected = BlockOfFile(file, mode);
    // The file is checked to be a user-mode file, so the block must land in the gateway's user
    // block.
    ASSERT_EQ(mode, kUserMode);

    const CliRun written = RunCli({"write", kGatewayIp, file});
    ASSERT_EQ(written.status, 0) << written.err << written.out;
    EXPECT_EQ(written.out, std::string(kGatewayIp) + "\tok\twritten\n");
    EXPECT_EQ(simulator_->gateway(0).UserBlock(), expected);
    // Without --reset, the write sends no reset.
    EXPECT_EQ(simulator_->gateway(0).ResetCount(), 0);

    const CliRun reset = RunCli({"write", kGatewayIp, file, "--reset", "--json"});
    ASSERT_EQ(reset.status, 0) << reset.err << reset.out;
    EXPECT_EQ(reset.JsonLines().at(0).at("message"), "written, reset sent");
    EXPECT_EQ(simulator_->gateway(0).ResetCount(), 1);
    // Two user write requests, one from each write run.
    EXPECT_EQ(simulator_->gateway(0).RequestCount(proto::WRITE_CMD_USER), 2);
}

TEST_F(CliCommands, WriteWithAResetTheGatewayDoesNotConfirmFails) {
    sim::GatewayConfig gateway = Gateway();
    gateway.fault = sim::TcpFault::kWrongCommand;
    // The fault hits only the reset command, so the write itself succeeds and only the reset step
    // fails.
    gateway.faultCommand = proto::RESET_CMD;
    Start({gateway});
    const std::string file = Path("new.inf");
    ASSERT_EQ(RunCli({"inf", "new", "--mode", "user", "-o", file}).status, 0);

    const CliRun run = RunCli({"write", kGatewayIp, file, "--reset"});
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(run.out, std::string(kGatewayIp) + "\tfailed\treset\t" + Utf8(text::kResetFailed) + "\n");
    // The single write request shows that the data was stored before the reset failed.
    EXPECT_EQ(simulator_->gateway(0).RequestCount(proto::WRITE_CMD_USER), 1);

    const CliRun reset = RunCli({"reset", kGatewayIp});
    // A standalone reset fails against this gateway too.
    EXPECT_EQ(reset.status, 1) << reset.out;
}

TEST_F(CliCommands, WriteBackgroundFileWithWrongAndRightPassword) {
    sim::GatewayConfig gateway = Gateway();
    gateway.backgroundPassword = "admin";
    Start({gateway});
    const std::string file = Path("background.inf");
    ASSERT_EQ(RunCli({"inf", "new", "--mode", "background", "-o", file}).status, 0);
    // The background block is recorded before the writes, to check that a refused write leaves it
    // unchanged.
    const std::vector<std::uint8_t> before = simulator_->gateway(0).BackgroundBlock();

    const CliRun wrong = RunCli({"write", kGatewayIp, file, "--password-stdin"}, "nimda\n");
    EXPECT_EQ(wrong.status, 1);
    EXPECT_EQ(wrong.out, std::string(kGatewayIp) + "\tfailed\tpassword\t" + Utf8(text::kWrongPassword) + "\n");
    // A wrong password stops the run before any background write request is sent.
    EXPECT_EQ(simulator_->gateway(0).RequestCount(proto::WRITE_CMD_BACKGROUND), 0);
    EXPECT_EQ(simulator_->gateway(0).BackgroundBlock(), before);

    const CliRun right = RunCli({"write", kGatewayIp, file, "--password-stdin"}, "admin\n");
    EXPECT_EQ(right.status, 0) << right.out;
    int mode = -1;
    // With the right password, the gateway's background block equals the file's block, and the
    // file is confirmed to be background mode.
    EXPECT_EQ(simulator_->gateway(0).BackgroundBlock(), BlockOfFile(file, mode));
    EXPECT_EQ(mode, kBackgroundMode);
}

TEST_F(CliCommands, WriteOfAMissingFileFailsWithTheWindowsMessage) {
    Start({Gateway()});
    const CliRun run = RunCli({"write", kGatewayIp, Path("missing.inf")});
    EXPECT_EQ(run.status, 1);
    // The missing-file message goes to stderr with exit status 1.
    EXPECT_NE(run.err.find(Utf8(text::kFileNotFound)), std::string::npos);
    // The file is read before any connection is made, so the gateway never sees one.
    EXPECT_EQ(simulator_->gateway(0).ConnectionCount(), 0);
}

TEST_F(CliCommands, ResetAndItsRefusal) {
    sim::GatewayConfig forbidden = Gateway("locked");
    forbidden.address = 0x7F000003u;
    forbidden.mac = {0x00, 0x1c, 0x50, 0x00, 0x00, 0x03};
    // A remote permission of 0 makes this gateway refuse a reset, while the first gateway keeps
    // the default that allows it.
    forbidden.remotePermission = 0;
    Start({Gateway(), forbidden});

    const CliRun run = RunCli({"reset", kGatewayIp});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, std::string(kGatewayIp) + "\tok\treset sent\n");
    EXPECT_EQ(simulator_->gateway(0).ResetCount(), 1);

    const CliRun refused = RunCli({"reset", "127.0.0.3"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "127.0.0.3\tfailed\treset\t" + Utf8(text::kRemoteForbiddenReset) + "\n");
    // The refusing gateway counts no reset, and the failure carries the remote-forbidden-reset
    // text.
    EXPECT_EQ(simulator_->gateway(1).ResetCount(), 0);
}

TEST_F(CliCommands, ListenPrintsOneLinePerReport) {
    constexpr std::uint16_t kPort = 16811;
    sim::GatewayConfig reporter = Gateway("报告网关");
    reporter.reportTarget = 0x7F000001u;
    reporter.reportPort = kPort;
    reporter.reportPeriod = 200ms;
    Start({reporter});

    const CliRun listened = RunCli({"listen", "--port", std::to_string(kPort), "--seconds", "1", "--json"});
    ASSERT_EQ(listened.status, 0) << listened.err;
    const auto reports = listened.JsonLines();
    // One second at a 200 ms period allows up to five reports, and the test asks for at least two.
    ASSERT_GE(reports.size(), 2u) << listened.out;
    // Reports are numbered from 1; the MAC is printed as lower-case hex pairs joined by hyphens,
    // and the count field grows from report to report.
    EXPECT_EQ(reports[0].at("no"), 1);
    EXPECT_EQ(reports[0].at("name"), "报告网关");
    EXPECT_EQ(reports[0].at("ip"), "127.0.0.2");
    EXPECT_EQ(reports[0].at("mac"), "00-1c-50-00-00-02");
    EXPECT_GT(reports.back().at("count").get<int>(), reports[0].at("count").get<int>());

    const CliRun text = RunCli({"listen", "--port", std::to_string(kPort), "--seconds", "1"});
    ASSERT_EQ(text.status, 0) << text.err;
    ASSERT_FALSE(text.Lines().empty());
    // A text line starts with the number, name, IP, MAC and count, separated by tabs.
    EXPECT_EQ(text.Lines()[0].rfind("1\t报告网关\t127.0.0.2\t00-1c-50-00-00-02\t1\t", 0), 0u) << text.out;
}

TEST_F(CliCommands, ListenOnAPortInUseFails) {
    const CliRun first = RunCli({"listen", "--port", "16812", "--seconds", "1"});
    // A first run shows that the port is free and that listening ends after the given seconds.
    ASSERT_EQ(first.status, 0);
    net::Socket holder = net::Socket::Udp();
    ASSERT_TRUE(holder.valid());
    // The socket stays bound until the end of the test, which keeps the port busy for the second
    // run.
    ASSERT_TRUE(holder.Bind({net::kAnyAddress, 16812}));
    const CliRun busy = RunCli({"listen", "--port", "16812", "--seconds", "1"});
    // The CLI cannot bind the port, so it exits with 1.
    EXPECT_EQ(busy.status, 1);
}

TEST_F(CliCommands, InfShowAndNew) {
    const std::string file = Path("b.inf");
    ASSERT_EQ(RunCli({"inf", "new", "--mode", "background", "-o", file}).status, 0);
    const CliRun shown = RunCli({"inf", "show", file, "--json"});
    ASSERT_EQ(shown.status, 0) << shown.err;
    const json value = shown.JsonLines().at(0);
    EXPECT_EQ(value.at("file"), file);
    EXPECT_EQ(value.at("configuration").at("mode"), "background");

    const CliRun text = RunCli({"inf", "show", file});
    ASSERT_EQ(text.status, 0);
    // The text output has one line for each configuration entry in the JSON output.
    EXPECT_EQ(text.Lines().size(), value.at("configuration").at("entries").size());

    // A file that is not a configuration reads with the reader's defaults.
    const std::string junk = Path("junk.inf");
    // Bytes that are not a configuration still show with exit status 0.
    std::ofstream(junk, std::ios::binary) << "\x01\x02 not a configuration\r\n";
    EXPECT_EQ(RunCli({"inf", "show", junk}).status, 0);

    const CliRun missing = RunCli({"inf", "show", Path("none.inf")});
    EXPECT_EQ(missing.status, 1);
    // A missing file fails with exit status 1 and the file-not-found text.
    EXPECT_NE(missing.err.find(Utf8(text::kFileNotFound)), std::string::npos);

    const CliRun unwritable = RunCli({"inf", "new", "--mode", "user", "-o", Path("no/such/dir.inf")});
    EXPECT_EQ(unwritable.status, 1);
    // A path in a directory that does not exist fails with the save-failed text.
    EXPECT_NE(unwritable.err.find(Utf8(text::kSaveFailed)), std::string::npos);
}

TEST_F(CliCommands, PasswordsInTheFileAreMaskedWhenShown) {
    const std::string file = Path("pw.inf");
    ASSERT_EQ(RunCli({"inf", "new", "--mode", "user", "-o", file}).status, 0);
    std::string bytes = ReadFile(file);
    // The file stores its labels in Chinese, so the password value is inserted right after the
    // user-password label and its tab.
    const std::string label = ChineseFileLabels().userPassword + "\t";
    const std::size_t at = bytes.find(label);
    ASSERT_NE(at, std::string::npos);
    bytes.insert(at + label.size(), "hunter2");
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    const CliRun shown = RunCli({"inf", "show", file});
    ASSERT_EQ(shown.status, 0);
    // When shown, the password value is replaced by asterisks and the real value never appears.
    EXPECT_EQ(shown.out.find("hunter2"), std::string::npos);
    EXPECT_NE(shown.out.find("********"), std::string::npos);
}

}  // namespace
}  // namespace kvr
