// kvr-gateway-sim: simulated KVR-640Slim gateways on loopback addresses or
// any other addresses of the machine, for tests and for trying the utility
// without hardware.
#include <CLI/CLI.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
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

// Written by the signal handler and read by the main loop, so it is a volatile sig_atomic_t. It is
// set once and never cleared.
volatile std::sig_atomic_t stopRequested = 0;

// Stores the flag and nothing else. The real teardown runs on the main thread, when main returns
// and the Simulator's destructor stops the responders and gateways.
extern "C" void OnStopSignal(int) { stopRequested = 1; }

// Shown by --help above the option list.
constexpr const char* kDescription = R"(Simulated KVR-640Slim gateways. Each gateway serves the configuration
protocol on TCP port 18801 of its own address (127.0.0.x unless given; any
address assigned to this machine or namespace will do); all of them answer
discovery requests on UDP port 18801. Run it inside a private
network namespace (scripts/netns-run) so that broadcasts stay on the machine.
Prints "ready" once every gateway listens, then runs until SIGINT or SIGTERM.
)";

// Help text only. The keys themselves are read by ParseConfigText and ParseGatewayLine.
constexpr const char* kFooter = R"(Configuration file: one gateway per line of blank-separated key=value pairs;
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

// Every failure, whether a bad command line or a gateway or responder that did not start, ends the
// program with exit code 2.
int Fail(const std::string& message) {
    std::fprintf(stderr, "kvr-gateway-sim: %s\n", message.c_str());
    return 2;
}

// The names and roles printed here are fixed literals. Only the two passwords come from the same
// constants the demo set uses.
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
    // Filled in the order the options stand on the command line, because --count, --demo and
    // --config act as they are parsed.
    std::vector<GatewayConfig> gateways;
    kvr::sim::SimulatorOptions options;
    bool demo = false;
    bool randomDelay = false;
    std::uint32_t firstAddress = 0x7F000002u;
    // A whole GatewayConfig filled by the report parser, of which only the three report fields are
    // used.
    std::optional<GatewayConfig> reportSettings;

    // The gateways are added in the order their options stand, each --count
    // from the --first-address before it: the options act as they are parsed.
    CLI::App program(kDescription, "kvr-gateway-sim");
    program.footer(kFooter);
    // Flags cannot be given a value such as --demo=false.
    program.option_defaults()->disable_flag_override();
    program.set_help_flag("-h,--help", "this text");
    program.set_version_flag("--version", std::string("kvr-gateway-sim ") + kvr::kVersion,
                             "print the version and exit");
    const CLI::Validator ipv4(
        [](const std::string& text) {
            const auto address = kvr::ParseDottedAddress(text);
            return address && *address != 0 ? std::string() : "needs an IPv4 address";
        },
        "A.B.C.D");
    program
        .add_option_function<int>(
            "--count",
            [&](int count) {
                auto plain = kvr::sim::Simulator::PlainGateways(count, firstAddress);
                gateways.insert(gateways.end(), plain.begin(), plain.end());
            },
            "N plain gateways without passwords on 127.0.0.2 upward")
        ->type_name("N")
        ->check(CLI::Range(1, 60000))
        ->trigger_on_parse();
    program
        .add_option_function<std::string>(
            "--first-address", [&](const std::string& text) { firstAddress = *kvr::ParseDottedAddress(text); },
            "(before --count) the plain gateways start at A instead")
        ->type_name("A")
        ->check(ipv4)
        ->trigger_on_parse();
    // Sets |demo| so the banner is printed after a successful start. It can be combined with
    // --count and --config.
    program
        .add_flag_callback(
            "--demo",
            [&] {
                demo = true;
                auto set = kvr::sim::DemoGateways();
                gateways.insert(gateways.end(), set.begin(), set.end());
            },
            "the four demo gateways (plain; with passwords; another model; remote configuration "
            "forbidden), reporting their addresses to 127.0.0.1:16800 every 5 s")
        ->trigger_on_parse();
    // Reads the whole file in binary so GBK or UTF-8 bytes reach the parser unchanged. Any failure
    // is thrown as a ValidationError, which ends the parse in the catch below.
    program
        .add_option_function<std::string>(
            "--config",
            [&](const std::string& path) {
                std::ifstream file(path, std::ios::binary);
                if (!file) throw CLI::ValidationError("--config", "cannot open " + path);
                std::ostringstream text;
                text << file.rdbuf();
                std::string error;
                auto parsed = kvr::sim::ParseConfigText(text.str(), &error);
                if (!parsed) throw CLI::ValidationError("--config", path + ": " + error);
                gateways.insert(gateways.end(), parsed->begin(), parsed->end());
            },
            "the gateways described in FILE (format below)")
        ->type_name("FILE")
        ->trigger_on_parse();
    // Not triggered on parse: it reaches every gateway in the loop after parsing, wherever it
    // stands on the command line.
    program.add_flag("--random-delay", randomDelay, "every gateway answers discovery after 0-20 ms at random");
    program
        .add_option_function<std::string>(
            "--report",
            [&](const std::string& value) {
                GatewayConfig parsed;
                std::string error;
                // Reuses the configuration-file parser by prefixing the key; 0 is passed as the
                // line number.
                if (!kvr::sim::ParseGatewayLine("report=" + value, 0, &parsed, &error)) {
                    throw CLI::ValidationError("--report", "needs 127.x.x.x:PORT:SECONDS");
                }
                // Applied only after parsing, and only to gateways whose reportPeriod is still 0.
                // A report= in a configuration file, or a demo gateway's own report, therefore
                // wins.
                reportSettings = parsed;
            },
            "(with --count) send IP-address reports to H:P every S s")
        ->type_name("H:P:S");
    program.add_flag("--loopback-only", options.loopbackOnly,
                     "without a private namespace: hear discovery only on 127.255.255.255 and the "
                     "gateways' own addresses, and answer only loopback senders");
    program.add_option("--discovery-port", options.discoveryPort, "UDP port of the discovery responder (default 18801)")
        ->type_name("P")
        ->check(CLI::Range(1, 65535));
    try {
        program.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // --help and --version arrive as a ParseError with the success code; program.exit prints
        // the text and returns 0.
        if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return program.exit(error);
        return Fail(std::string(error.what()) + " (see --help)");
    }
    // Also reached when only --random-delay, --report or other options were given.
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
    // Installed before the Simulator exists, so a signal during startup is not lost. The loop
    // below notices it once startup ends.
    std::signal(SIGTERM, OnStopSignal);

    // The constructor starts every gateway and responder, and stops at the first failure.
    kvr::sim::Simulator simulator(std::move(gateways), options);
    // On failure, returning runs the Simulator's destructor, which stops whatever had started.
    if (!simulator.WaitReady()) return Fail(simulator.error());
    if (demo) PrintDemoBanner();
    // Flushed at once, because stdout is usually fully buffered when a test harness reads it
    // through a pipe.
    std::printf("ready\n");
    std::fflush(stdout);
    while (stopRequested == 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Leaving main destroys the Simulator: responders stop first, then all gateways.
    return 0;
}
