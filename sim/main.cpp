// kvr-gateway-sim: simulated KVR-640Slim gateways on loopback addresses or
// any other addresses of the machine, for tests and for trying the utility
// without hardware.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "model/dotted_address.h"
#include "protocol/discovery_codec.h"
#include "protocol/socket.h"
#include "res/gbk.h"
#include "sim/config_file.h"
#include "sim/demo_gateways.h"
#include "sim/simulator.h"
#include "res/version.h"

namespace {

volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) { stopRequested = 1; }

constexpr const char* kHelp = R"(Usage: kvr-gateway-sim [OPTIONS]

Simulated KVR-640Slim gateways. Each gateway serves the configuration
protocol on TCP port 18801 of its own address (127.0.0.x unless given; any
address assigned to this machine or namespace will do); all of them answer
discovery requests on UDP port 18801. Run it inside a private
network namespace (scripts/netns-run) so that broadcasts stay on the machine.
Prints "ready" once every gateway listens, then runs until SIGINT or SIGTERM.

Options:
  --count N           N plain gateways without passwords on 127.0.0.2 upward
  --first-address A   (before --count) the plain gateways start at A instead
  --demo              the four demo gateways (plain; with passwords; another
                      model; remote configuration forbidden), reporting their
                      addresses to 127.0.0.1:16800 every 5 s
  --config FILE       the gateways described in FILE (format below)
  --random-delay      every gateway answers discovery after 0-20 ms at random
  --report H:P:S      (with --count) send IP-address reports to H:P every S s
  --loopback-only     without a private namespace: hear discovery only on
                      127.255.255.255 and the gateways' own addresses, and
                      answer only loopback senders
  --discovery-port P  UDP port of the discovery responder (default 18801)
  --version           print the version and exit
  --help              this text

Configuration file: one gateway per line of blank-separated key=value pairs;
'#' starts a comment. Keys (texts in UTF-8, without blanks):
  name=TEXT                 network name, at most 20 GBK bytes
  ip=A.B.C.D                its address (default 127.0.0.2 upward)
  mac=00-1c-50-00-00-02     MAC address
  model=148206              model code (148206 is KVR-640Slim)
  firmware=1.2              firmware version major.minor
  user-password=TEXT        user password (none when absent)
  background-password=TEXT  background password (none when absent)
  remote=1                  1 allows remote configuration, anything else forbids
  report=127.0.0.1:16800:5  IP-address report target:port:period-seconds
  delay=N|random            discovery reply delay in ms (0-20) or random 0-20
  reply-length=N            send only the first N bytes of the 68-byte reply
  ignore-requests=N         answer discovery only from request N+1 on
  repeat-reply=MS           answer each discovery request again every MS ms,
                            without end (a reply stream that never pauses)
  reply-from=127.0.0.X      send discovery replies from this address (a forgery)
  fault=KIND                none, refuse, silent, wrong-command, short-block,
                            slow-pieces, close-mid-reply
  fault-command=0x25        apply the fault only to this request command
Example:
  name=网关A user-password=1234 background-password=5678 report=127.0.0.1:16800:5
  name=Old model=26511
)";

int Fail(const std::string& message) {
    std::fprintf(stderr, "kvr-gateway-sim: %s\n", message.c_str());
    return 2;
}

void PrintDemoBanner() {
    std::printf(
        "KVR-508 demo: four simulated gateways\n"
        "  127.0.0.2  %s  plain, no passwords\n"
        "  127.0.0.3  %s  user password %s, background password %s\n"
        "  127.0.0.4  OtherModel  another model (shown as unsupported)\n"
        "  127.0.0.5  %s  remote configuration forbidden\n"
        "  IP-address reports go to 127.0.0.1:16800 every 5 s.\n",
        "演示网关-1", "演示网关-密码", kvr::sim::kDemoUserPassword,
        kvr::sim::kDemoBackgroundPassword, "演示网关-禁止");
}

}  // namespace

int main(int argc, char** argv) {
    using kvr::sim::GatewayConfig;
    std::vector<GatewayConfig> gateways;
    kvr::sim::SimulatorOptions options;
    bool demo = false;
    bool randomDelay = false;
    std::uint32_t firstAddress = 0x7F000002u;
    std::optional<GatewayConfig> reportSettings;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (arg == "--version") {
            std::printf("kvr-gateway-sim %s\n", kvr::kVersion);
            return 0;
        } else if (arg == "--count") {
            const char* value = next();
            const int count = value ? std::atoi(value) : 0;
            if (count < 1 || count > 60000) return Fail("--count needs a number from 1 to 60000");
            auto plain = kvr::sim::Simulator::PlainGateways(count, firstAddress);
            gateways.insert(gateways.end(), plain.begin(), plain.end());
        } else if (arg == "--first-address") {
            const char* value = next();
            const auto address = value ? kvr::ParseDottedAddress(value) : std::nullopt;
            if (!address || *address == 0) return Fail("--first-address needs an IPv4 address");
            firstAddress = *address;
        } else if (arg == "--demo") {
            demo = true;
            auto set = kvr::sim::DemoGateways();
            gateways.insert(gateways.end(), set.begin(), set.end());
        } else if (arg == "--config") {
            const char* path = next();
            if (path == nullptr) return Fail("--config needs a file name");
            std::ifstream file(path, std::ios::binary);
            if (!file) return Fail(std::string("cannot open ") + path);
            std::ostringstream text;
            text << file.rdbuf();
            std::string error;
            auto parsed = kvr::sim::ParseConfigText(text.str(), &error);
            if (!parsed) return Fail(std::string(path) + ": " + error);
            gateways.insert(gateways.end(), parsed->begin(), parsed->end());
        } else if (arg == "--random-delay") {
            randomDelay = true;
        } else if (arg == "--report") {
            const char* value = next();
            GatewayConfig parsed;
            std::string error;
            if (value == nullptr ||
                !kvr::sim::ParseGatewayLine(std::string("report=") + value, 0, &parsed, &error)) {
                return Fail("--report needs 127.x.x.x:PORT:SECONDS");
            }
            reportSettings = parsed;
        } else if (arg == "--loopback-only") {
            options.loopbackOnly = true;
        } else if (arg == "--discovery-port") {
            const char* value = next();
            const int port = value ? std::atoi(value) : 0;
            if (port < 1 || port > 65535) return Fail("--discovery-port needs a port number");
            options.discoveryPort = static_cast<std::uint16_t>(port);
        } else {
            return Fail("unknown option " + arg + " (see --help)");
        }
    }
    if (gateways.empty()) return Fail("no gateways: use --count N, --demo or --config FILE");
    for (GatewayConfig& config : gateways) {
        if (randomDelay) config.randomDiscoveryDelay = true;
        if (reportSettings && config.reportPeriod.count() == 0) {
            config.reportTarget = reportSettings->reportTarget;
            config.reportPort = reportSettings->reportPort;
            config.reportPeriod = reportSettings->reportPeriod;
        }
    }

    // SIGINT (Ctrl+C) or SIGTERM stops everything in order: the handler only
    // raises a flag that the main thread looks at.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    kvr::sim::Simulator simulator(std::move(gateways), options);
    if (!simulator.WaitReady()) return Fail(simulator.error());
    if (demo) PrintDemoBanner();
    std::printf("ready\n");
    std::fflush(stdout);
    while (stopRequested == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return 0;
}
