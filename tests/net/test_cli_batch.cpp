// kvr-508-cli batch mode: several gateways in one command, worked on
// concurrently, one result line per gateway in the order they were named; a
// failing gateway does not stop the others.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "model/file_labels.h"
#include "model/inf_reader.h"
#include "net/support/cli_runner.h"
#include "protocol/config_block.h"
#include "protocol/frame.h"
#include "res/text_ids.h"
#include "sim/simulator.h"

namespace kvr {
namespace {

using testing_cli::CliRun;
using testing_cli::RunCli;

std::string IpOf(int index) { return "127.0.0." + std::to_string(index + 2); }

std::vector<std::uint8_t> StoredBlockOfFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    CConfiguration configuration;
    const int mode = ReadInf(bytes.str(), configuration);
    // The request is built for the mode that ReadInf reported, so the user-mode file made in SetUp
    // yields a user-mode request.
    std::vector<std::uint8_t> request = proto::BuildWriteRequest(configuration, mode);
    // Only the bytes after the first 8 of the request are kept, because UserBlock is compared
    // against that part.
    return {request.begin() + 8, request.end()};
}

class CliBatch : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep the directories of parallel runs and of different
        // tests apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("kvr-cli-batch-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        file_ = (dir_ / "user.inf").string();
        // Every test starts from the same fresh user-mode file made by the CLI itself, and the
        // test stops here if the CLI cannot create it.
        ASSERT_EQ(RunCli({"inf", "new", "--mode", "user", "-o", file_}).status, 0);
    }
    // Removes the directory together with every file the CLI wrote into it.
    void TearDown() override { std::filesystem::remove_all(dir_); }

    void Start(std::vector<sim::GatewayConfig> gateways) {
        sim::SimulatorOptions options;
        options.loopbackOnly = true;  // each gateway answers the search at its own address only
        simulator_ = std::make_unique<sim::Simulator>(std::move(gateways), options);
        // Waits until the simulated gateways are ready, and the simulator's error text explains a
        // start that never got there.
        ASSERT_TRUE(simulator_->WaitReady()) << simulator_->error();
    }

    std::filesystem::path dir_;
    std::string file_;
    std::unique_ptr<sim::Simulator> simulator_;
};

TEST_F(CliBatch, SilentGatewayFailsAloneAndResultsKeepTheirOrder) {
    auto gateways = sim::Simulator::PlainGateways(6);
    gateways[2].fault = sim::TcpFault::kSilent;  // accepts, never answers
    gateways[4].fault = sim::TcpFault::kRefuse;  // nothing listens
    Start(gateways);

    // The addresses follow the command word and come before the file, so the line order must
    // follow this argument order even though three gateways are worked on at a time.
    std::vector<std::string> args = {"write"};
    for (int i = 0; i < 6; ++i) args.push_back(IpOf(i));
    args.push_back("127.0.0.90");  // answers no search at all
    args.push_back(file_);
    args.insert(args.end(), {"--jobs", "3"});
    const CliRun run = RunCli(args);
    // Exit status 1 reports that some gateway failed, while the others are still written.
    EXPECT_EQ(run.status, 1);

    const auto lines = run.Lines();
    // Expects seven lines: the six simulated gateways in the order named, then the address that
    // nobody answers at.
    ASSERT_EQ(lines.size(), 7u) << run.out;
    const std::string writeNoAnswer(TextUtf8(text::kWriteNoAnswer));
    const std::string notConnected(TextUtf8(text::kWriteNotConnected));
    for (int i = 0; i < 6; ++i) {
        const std::string prefix = IpOf(i) + "\t";
        // Each line is the address, the outcome, the step and the message, separated by tabs; the
        // silent gateway fails with the no-answer text and the refusing one with the not-connected
        // text.
        if (i == 2) EXPECT_EQ(lines[i], prefix + "failed\twrite\t" + writeNoAnswer);
        else if (i == 4) EXPECT_EQ(lines[i], prefix + "failed\twrite\t" + notConnected);
        else EXPECT_EQ(lines[i], prefix + "ok\twritten");
        if (i != 2 && i != 4) {
            // Each gateway that succeeded now holds exactly the data bytes the file turns into.
            EXPECT_EQ(simulator_->gateway(i).UserBlock(), StoredBlockOfFile(file_)) << i;
        }
    }
    // Calling rfind at position 0 tests only that the line starts with this prefix, so the wording
    // of the discover failure is left open.
    EXPECT_EQ(lines[6].rfind("127.0.0.90\tfailed\tdiscover\t", 0), 0u);
}

TEST_F(CliBatch, AddressListFileAndJsonResults) {
    Start(sim::Simulator::PlainGateways(4));
    const std::string list = (dir_ / "devices.txt").string();
    // The list mixes a comment line, a blank line, an address padded with spaces, a repeat of the
    // first address and a CRLF line end, which leaves four distinct addresses in the order first
    // seen.
    std::ofstream(list) << "# the line of cabinet 3\n127.0.0.2\n\n  127.0.0.3  \n127.0.0.2\n"
                        << "127.0.0.4\r\n127.0.0.5\n";
    const CliRun run = RunCli({"write", "--from", list, file_, "--json", "--reset"});
    ASSERT_EQ(run.status, 0) << run.out << run.err;
    const auto results = run.JsonLines();
    ASSERT_EQ(results.size(), 4u);  // the repeated address once
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(results[i].at("address"), IpOf(i));
        EXPECT_TRUE(results[i].at("ok"));
        EXPECT_EQ(results[i].at("message"), "written, reset sent");
        // With --reset, each gateway gets exactly one reset after its single write.
        EXPECT_EQ(simulator_->gateway(i).ResetCount(), 1);
        EXPECT_EQ(simulator_->gateway(i).RequestCount(proto::WRITE_CMD_USER), 1);
    }

    std::ofstream(list, std::ios::trunc) << "127.0.0.2\ncabinet-3\n";
    const CliRun bad = RunCli({"write", "--from", list, file_});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find(":2:"), std::string::npos) << bad.err;  // names the line
}

TEST_F(CliBatch, OnePasswordForAllAndAWrongOneFailsAlone) {
    auto gateways = sim::Simulator::PlainGateways(3);
    for (auto& gateway : gateways) gateway.userPassword = "line-7";
    gateways[1].userPassword = "other";
    Start(gateways);
    // A single password read from standard input is used for every gateway, and {ip} in the -o
    // path gives each gateway its own file.
    const CliRun run = RunCli({"read", IpOf(0), IpOf(1), IpOf(2), "--mode", "user", "--password-stdin",
                               "-o", (dir_ / "gw-{ip}.inf").string()},
                              "line-7\n");
    EXPECT_EQ(run.status, 1);
    const auto lines = run.Lines();
    ASSERT_EQ(lines.size(), 3u) << run.out;
    // Only the gateway with the other password fails, and it fails at the password step.
    EXPECT_EQ(lines[1], IpOf(1) + "\tfailed\tpassword\t" + std::string(TextUtf8(text::kWrongPassword)));
    for (int i : {0, 2}) {
        const std::string path = (dir_ / ("gw-" + IpOf(i) + ".inf")).string();
        EXPECT_EQ(lines[i], IpOf(i) + "\tok\tsaved " + path);
        EXPECT_TRUE(std::filesystem::exists(path));
    }
    // The gateway that failed leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir_ / ("gw-" + IpOf(1) + ".inf")));
    // The password given on standard input never appears in the output.
    EXPECT_EQ(run.out.find("line-7"), std::string::npos);
}

TEST_F(CliBatch, ResetSeveralGateways) {
    Start(sim::Simulator::PlainGateways(3));
    // -j is the short form of --jobs; each gateway must get one reset and one JSON result line.
    const CliRun run = RunCli({"reset", IpOf(0), IpOf(1), IpOf(2), "-j", "2", "--json"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.JsonLines().size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(simulator_->gateway(i).ResetCount(), 1);
}

}  // namespace
}  // namespace kvr
