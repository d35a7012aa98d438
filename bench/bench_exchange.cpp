// Reads and writes per second against one simulated gateway on loopback, and
// the time of one read whose reply arrives in one piece (no 200 ms pause may
// appear in it), without and with the frame trace (written to a scratch
// file; its figures carry the suffix _traced). Prints key=value lines. Run
// inside scripts/netns-run.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "flow/gateway_target.h"
#include "flow/gateway_operations.h"
#include "protocol/frame_trace.h"
#include "sim/simulator.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Runs |operation| for about |span| and returns how many succeeded per second.
template <typename Operation>
double PerSecond(Operation operation, Clock::duration span, int& failures) {
    int done = 0;
    const auto start = Clock::now();
    while (Clock::now() - start < span) {
        if (operation()) ++done;
        else ++failures;
    }
    return done / std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int main() {
    kvr::sim::Simulator simulator({kvr::sim::GatewayConfig{}});
    if (!simulator.WaitReady()) {
        std::fprintf(stderr, "simulator: %s\n", simulator.error().c_str());
        return 1;
    }
    kvr::GatewayRecord record;
    record.foundAtAddress = true;
    record.name = "Modbus_TCP";
    record.address = "127.0.0.2";
    record.mac = {0x00, 0x1C, 0x50, 0x00, 0x00, 0x02};
    record.firmwareMajor = 1;
    record.firmwareMinor = 2;
    const kvr::GatewayTarget gateway = kvr::TargetOf(record);
    constexpr auto kMode = kvr::ConfigurationMode::kBackground;
    const kvr::proto::ExchangeSettings standard;  // the gateway's standard bounds

    const std::filesystem::path traceFile =
        std::filesystem::temp_directory_path() / ("kvr-bench-exchange-" + std::to_string(::getpid()) + ".log");
    std::string problem;
    const std::unique_ptr<kvr::proto::FrameTrace> trace = kvr::proto::FrameTrace::Open(traceFile.string(), problem);
    if (!trace) {
        std::fprintf(stderr, "trace file %s: %s\n", traceFile.string().c_str(), problem.c_str());
        return 1;
    }
    kvr::proto::ExchangeSettings traced = standard;
    traced.trace = trace.get();

    bool allOk = true;
    const struct {
        const char* suffix;
        const kvr::proto::ExchangeSettings* timeouts;
    } runs[] = {{"", &standard}, {"_traced", &traced}};
    for (const auto& run : runs) {
        const char* suffix = run.suffix;
        const kvr::proto::ExchangeSettings& timeouts = *run.timeouts;
        // One read, reply in one piece: the time of the whole operation.
        const auto oneStart = Clock::now();
        kvr::ReadResult read = kvr::ReadConfiguration(gateway, kMode, timeouts);
        const double oneReadMs = Milliseconds(Clock::now() - oneStart);

        int readFailures = read.outcome.ok() ? 0 : 1;
        const double reads = PerSecond(
            [&] { return kvr::ReadConfiguration(gateway, kMode, timeouts).outcome.ok(); }, 2s, readFailures);

        int writeFailures = 0;
        const double writes = PerSecond(
            [&] {
                return read.configuration &&
                       kvr::WriteConfiguration(gateway.address, kMode, *read.configuration, timeouts).ok();
            },
            2s, writeFailures);

        std::printf("one_read_ms%s=%.3f\n", suffix, oneReadMs);
        std::printf("reads_per_s%s=%.1f\n", suffix, reads);
        std::printf("writes_per_s%s=%.1f\n", suffix, writes);
        std::printf("read_failures%s=%d\n", suffix, readFailures);
        std::printf("write_failures%s=%d\n", suffix, writeFailures);
        allOk = allOk && readFailures == 0 && writeFailures == 0;
    }
    std::error_code ignored;
    std::printf("trace_bytes=%llu\n",
                static_cast<unsigned long long>(std::filesystem::file_size(traceFile, ignored)));
    std::filesystem::remove(traceFile, ignored);
    return allOk ? 0 : 1;
}
