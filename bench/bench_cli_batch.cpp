// Writing one configuration file to 100 simulated gateways (127.0.0.2
// upward) with kvr-508-cli: once as one batch command, once as 100 commands
// one after the other, as a shell loop would. Every gateway's stored block is
// compared with the file's block afterwards. Then the same file to 200
// addresses at once (-j 16), half of them silent to the search at their
// address: the silent searches wait their time-outs side by side, so the
// batch takes about ceil(100/16) time-outs. Prints key=value lines:
//   batch_s=, serial_s=, ratio=, verified=N/100 (batch), serial_verified=N/100,
//   silent_batch_s=, silent_bound_s= (1.5 times ceil(100/16) time-outs),
//   silent_verified=N/100, silent_failed=N/100
// Run inside scripts/netns-run (it opens sockets on 127.0.0.x).
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "model/configuration.h"
#include "model/file_labels.h"
#include "model/inf_reader.h"
#include "model/inf_writer.h"
#include "protocol/config_block.h"
#include "sim/simulator.h"

namespace {

constexpr int kGateways = 100;
constexpr int kSilentGateways = 100;
constexpr int kJobs = 16;
constexpr double kSearchTimeoutSeconds = 2.0;  // the search at one address waits this long
using Clock = std::chrono::steady_clock;

std::string CliPath() {
    return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "kvr-508-cli").string();
}

// Runs kvr-508-cli with |args|, its output discarded; returns its exit status.
int RunCli(const std::vector<std::string>& args) {
    const pid_t pid = fork();
    if (pid == 0) {
        std::FILE* null = std::freopen("/dev/null", "w", stdout);
        (void)null;
        std::vector<std::string> copies(args);
        std::string path = CliPath();
        std::vector<char*> argv{path.data()};
        for (std::string& arg : copies) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Address(int index) { return "127.0.0." + std::to_string(index + 2); }

// A user configuration file whose IP address is |ip|, and the block a gateway
// stores when it is written.
std::vector<std::uint8_t> MakeFile(const std::filesystem::path& path, const std::string& ip) {
    kvr::CConfiguration configuration;
    kvr::ApplyNewConfigurationDefaults(configuration, kvr::kUserMode);
    configuration.m_ethernet.m_strIP = ip;
    const kvr::InfHeader header{kvr::kUserMode, configuration.m_versions.firmware, "Modbus_TCP"};
    std::ofstream(path, std::ios::binary) << kvr::WriteInf(configuration, header, kvr::ChineseFileLabels());

    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    kvr::CConfiguration reread;
    const int mode = kvr::ReadInf(bytes.str(), reread);
    const std::vector<std::uint8_t> request = kvr::proto::BuildWriteRequest(reread, mode);
    return {request.begin() + 8, request.end()};
}

int Verified(kvr::sim::Simulator& simulator, const std::vector<std::uint8_t>& block) {
    int verified = 0;
    for (int i = 0; i < kGateways; ++i) verified += simulator.gateway(i).UserBlock() == block;
    return verified;
}

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

}  // namespace

int main() {
    // Each gateway answers the search at its own address only, as on a network.
    kvr::sim::SimulatorOptions options;
    options.loopbackOnly = true;
    // The first hundred answer; the second hundred (used by the silent case
    // only) ignore the search at their address.
    std::vector<kvr::sim::GatewayConfig> gateways = kvr::sim::Simulator::PlainGateways(kGateways + kSilentGateways);
    for (int i = kGateways; i < kGateways + kSilentGateways; ++i) {
        gateways[static_cast<std::size_t>(i)].answerDiscovery = false;
    }
    kvr::sim::Simulator simulator(std::move(gateways), options);
    if (!simulator.WaitReady()) {
        std::fprintf(stderr, "simulator: %s\n", simulator.error().c_str());
        return 1;
    }
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("kvr-bench-cli-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<std::uint8_t> serialBlock = MakeFile(dir / "serial.inf", "192.168.10.11");
    const std::vector<std::uint8_t> batchBlock = MakeFile(dir / "batch.inf", "192.168.10.22");

    // One by one: a command per gateway.
    int serialFailures = 0;
    auto start = Clock::now();
    for (int i = 0; i < kGateways; ++i) {
        serialFailures += RunCli({"write", Address(i), (dir / "serial.inf").string()}) != 0;
    }
    const double serial = Seconds(Clock::now() - start);
    const int serialVerified = Verified(simulator, serialBlock);

    // One batch command.
    std::vector<std::string> args{"write"};
    for (int i = 0; i < kGateways; ++i) args.push_back(Address(i));
    args.push_back((dir / "batch.inf").string());
    start = Clock::now();
    const int batchStatus = RunCli(args);
    const double batch = Seconds(Clock::now() - start);
    const int verified = Verified(simulator, batchBlock);

    // 200 addresses, the second hundred silent to the search.
    const std::vector<std::uint8_t> silentBlock = MakeFile(dir / "silent.inf", "192.168.10.33");
    std::vector<std::string> silentArgs{"write", "-j", std::to_string(kJobs)};
    for (int i = 0; i < kGateways + kSilentGateways; ++i) silentArgs.push_back(Address(i));
    silentArgs.push_back((dir / "silent.inf").string());
    start = Clock::now();
    const int silentStatus = RunCli(silentArgs);
    const double silentBatch = Seconds(Clock::now() - start);
    const int silentVerified = Verified(simulator, silentBlock);
    int silentUntouched = 0;
    for (int i = kGateways; i < kGateways + kSilentGateways; ++i) {
        silentUntouched += simulator.gateway(i).UserBlock() != silentBlock;
    }
    const double silentBound = 1.5 * ((kSilentGateways + kJobs - 1) / kJobs) * kSearchTimeoutSeconds;

    std::filesystem::remove_all(dir);
    std::printf("gateways=%d\n", kGateways);
    std::printf("batch_s=%.3f\n", batch);
    std::printf("serial_s=%.3f\n", serial);
    std::printf("ratio=%.1f\n", batch > 0 ? serial / batch : 0.0);
    std::printf("verified=%d/%d\n", verified, kGateways);
    std::printf("serial_verified=%d/%d\n", serialVerified, kGateways);
    std::printf("batch_exit=%d\n", batchStatus);
    std::printf("serial_failures=%d\n", serialFailures);
    std::printf("silent_batch_s=%.3f\n", silentBatch);
    std::printf("silent_bound_s=%.1f\n", silentBound);
    std::printf("silent_verified=%d/%d\n", silentVerified, kGateways);
    std::printf("silent_untouched=%d/%d\n", silentUntouched, kSilentGateways);
    std::printf("silent_exit=%d\n", silentStatus);
    return verified == kGateways && serialVerified == kGateways && silentVerified == kGateways &&
                   silentUntouched == kSilentGateways && silentBatch <= silentBound
               ? 0
               : 1;
}
