// kvr-508-cli diff and write --dry-run against simulated gateways on
// loopback: what a write would change, printed as text and JSON, the exit
// statuses, and that no write frame reaches the gateway.
#include <gtest/gtest.h>

#include <filesystem>

#include "net/support/cli_runner.h"
#include "protocol/frame.h"
#include "sim/simulator.h"

namespace kvr {
namespace {

using testing_cli::CliRun;
using testing_cli::RunCli;

// kGatewayIp is where the one simulated gateway answers. kEmptyIp is also on loopback, but no
// gateway is configured there, so runs against it take the paths where nothing can be compared or
// written.
constexpr const char* kGatewayIp = "127.0.0.2";
constexpr const char* kEmptyIp = "127.0.0.77";  // nothing answers here

// Each test gets a fresh temporary directory for the files the command line writes. Start must run
// before gateway() or Writes() is used, because simulator_ stays null until then.
class CliDiff : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name go into the directory name, so tests and concurrent
        // test processes never share files.
        dir_ = std::filesystem::temp_directory_path() /
               ("kvr-cli-diff-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // This removes the directory together with every .inf file that the runs wrote into it.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A default GatewayConfig gives an unprotected gateway. With loopbackOnly it answers at its
    // own 127/8 address, which is the address kGatewayIp names.
    void Start(sim::GatewayConfig gateway = {}) {
        sim::SimulatorOptions options;
        options.loopbackOnly = true;
        simulator_ = std::make_unique<sim::Simulator>(std::vector<sim::GatewayConfig>{gateway}, options);
        ASSERT_TRUE(simulator_->WaitReady()) << simulator_->error();
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    sim::Gateway& gateway() { return simulator_->gateway(0); }
    // This sums the requests for both write commands the gateway has received. Every diff and
    // dry-run test expects it to stay 0.
    int Writes() {
        return gateway().RequestCount(proto::WRITE_CMD_USER) +
               gateway().RequestCount(proto::WRITE_CMD_BACKGROUND);
    }

    std::filesystem::path dir_;
    std::unique_ptr<sim::Simulator> simulator_;
};

TEST_F(CliDiff, EqualAndDifferentInTextAndJson) {
    Start();
    const std::string same = Path("same.inf");
    const std::string fresh = Path("new.inf");
    // Reading the gateway's own user configuration gives a file equal to what it holds. A freshly
    // made file differs from it.
    ASSERT_EQ(RunCli({"read", kGatewayIp, "--mode", "user", "-o", same}).status, 0);
    ASSERT_EQ(RunCli({"inf", "new", "--mode", "user", "-o", fresh}).status, 0);

    const CliRun equal = RunCli({"diff", kGatewayIp, same, "--lang", "en"});
    // Exit status 0 means the comparison was made and found nothing to change.
    EXPECT_EQ(equal.status, 0) << equal.err;
    EXPECT_EQ(equal.out, std::string(kGatewayIp) + "\tok\tnothing would change\n");

    const CliRun text = RunCli({"diff", kGatewayIp, fresh, "--lang", "en"});
    // Status 1 means differences were found, not that the run failed: the JSON form still reports
    // "ok": true.
    EXPECT_EQ(text.status, 1) << text.err;
    const std::vector<std::string> lines = text.Lines();
    ASSERT_GE(lines.size(), 2u) << text.out;
    EXPECT_NE(lines[0].find("would change"), std::string::npos) << lines[0];
    // The gateway is static at 192.168.0.2; a new configuration uses DHCP.
    EXPECT_NE(text.out.find("  Network / IP configuration: Static -> DHCP"),
              std::string::npos)
        << text.out;

    const CliRun json = RunCli({"diff", kGatewayIp, fresh, "--json", "--lang", "en"});
    EXPECT_EQ(json.status, 1);
    // The JSON form prints one object per line; the first line is the result for the single
    // gateway.
    const nlohmann::json result = json.JsonLines().at(0);
    EXPECT_EQ(result.at("ok"), true);
    EXPECT_EQ(result.at("equal"), false);
    EXPECT_EQ(result.at("mode"), "user");
    bool methodListed = false;
    for (const nlohmann::json& change : result.at("changes")) {
        if (change.at("key") == "ethernet.method") {
            methodListed = true;
            EXPECT_EQ(change.at("to_write"), "DHCP");
        }
        // A password change is listed as masked, and its current value "now" is left out.
        if (change.at("key") == "passwords.user") {
            EXPECT_EQ(change.at("masked"), true);
            EXPECT_FALSE(change.contains("now"));
        }
    }
    EXPECT_TRUE(methodListed) << json.out;
    EXPECT_EQ(Writes(), 0);
}

// In the cases, status 3 means the comparison could not be made: a missing or wrong password, no
// gateway, or no file. Status 2 means the argument count was wrong. Status 1 means the comparison
// was made and the files differ.
TEST_F(CliDiff, PasswordFromStandardInputAndTheStatusOfAComparisonNotMade) {
    sim::GatewayConfig protectedGateway;
    protectedGateway.backgroundPassword = "admin";
    Start(protectedGateway);
    const std::string file = Path("background.inf");
    ASSERT_EQ(RunCli({"inf", "new", "--mode", "background", "-o", file}).status, 0);

    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* input;
        int status;
    } cases[] = {
        {"no password", {"diff", kGatewayIp, file}, "", 3},
        {"wrong password", {"diff", kGatewayIp, file, "--password-stdin"}, "nimda\n", 3},
        {"right password", {"diff", kGatewayIp, file, "--password-stdin"}, "admin\n", 1},
        {"no gateway there", {"diff", kEmptyIp, file}, "", 3},
        {"no such file", {"diff", kGatewayIp, Path("missing.inf")}, "", 3},
        {"file missing", {"diff", kGatewayIp}, "", 2},
        {"two gateways", {"diff", kGatewayIp, kEmptyIp, file}, "", 2},
    };
    for (const auto& c : cases) {
        // The input string is the run's standard input. It is empty in every case that has no
        // --password-stdin.
        const CliRun run = RunCli(c.args, c.input);
        EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.out << run.err;
    }
    EXPECT_EQ(Writes(), 0);
}

TEST_F(CliDiff, WriteDryRunPrintsTheChangesAndWritesNothing) {
    Start();
    const std::string file = Path("new.inf");
    ASSERT_EQ(RunCli({"inf", "new", "--mode", "background", "-o", file}).status, 0);
    // The background block is copied here, so the test can check afterwards that the dry run left
    // it byte for byte unchanged.
    const std::vector<std::uint8_t> before = gateway().BackgroundBlock();

    // --reset is given so the test can confirm that a dry run does not reset the gateway either:
    // ResetCount must stay 0.
    const CliRun run = RunCli({"write", kGatewayIp, file, "--dry-run", "--reset", "--lang", "en"});
    // Unlike diff, write --dry-run exits 0 even when something would change.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("would change"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("  Network / IP configuration: Static -> DHCP"),
              std::string::npos)
        << run.out;
    const CliRun json = RunCli({"write", kGatewayIp, file, "--dry-run", "--json"});
    EXPECT_EQ(json.status, 0);
    EXPECT_EQ(json.JsonLines().at(0).at("equal"), false);

    EXPECT_EQ(Writes(), 0);
    EXPECT_EQ(gateway().ResetCount(), 0);
    EXPECT_EQ(gateway().BackgroundBlock(), before);
    // The text run and the JSON run each read the background block once, which gives 2.
    EXPECT_EQ(gateway().RequestCount(proto::READ_CMD_BACKGROUND), 2);  // one read per run

    const CliRun nobody = RunCli({"write", kEmptyIp, file, "--dry-run"});
    // With no gateway at the address, the dry-run write exits 1, whereas diff exits 3 in the same
    // situation.
    EXPECT_EQ(nobody.status, 1);
}

}  // namespace
}  // namespace kvr
