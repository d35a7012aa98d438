// listen: the IP address report listener on the terminal, one line per
// report (a gateway reporting again within one batch gives one line).
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "cli/command_line.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_line.h"
#include "cli/terminal_text.h"
#include "report/core/listener_port.h"
#include "report/core/report_listener.h"
#include "res/gbk.h"

namespace kvr::cli {
namespace {

constexpr const char* kUsage = "usage: kvr-508-cli listen [--port N] [--seconds S] [--json]\n";
constexpr const char* kDescription =
    "Receives the IP address reports of gateways on a UDP port and prints one\n"
    "line per report: number, name, IP address, MAC address, count, time of the\n"
    "report before and of the latest one.\n";
constexpr const char* kFooter =
    "At most 65535 gateways are listed; reports from further ones are ignored,\n"
    "and standard error says so.\n"
    "\n"
    "Exit status: 0 after listening, 1 the port could not be bound, 2 bad usage.\n";

// One year in seconds (24 × 3600 × 365 = 31,536,000). It is the upper bound of --seconds.
constexpr int kMaxSeconds = 24 * 3600 * 365;

// --port defaults to the listener's default port. seconds stays empty when not given, which means
// listen until interrupted.
struct ListenOptions {
    int port = report::kDefaultListenerPort;
    std::optional<int> seconds;
    bool json = false;
};

// Set by the signal handler and polled by RunListen's wait loop; it is atomic because a handler
// can run at any point in that loop.
std::atomic<bool> interrupted{false};

// Has C linkage because std::signal expects a C handler. The handler only stores to the atomic
// flag.
extern "C" void OnInterrupt(int) { interrupted.store(true); }

// Removes only spaces, at both ends. Example: "  12:00 " becomes "12:00"; a text of spaces alone
// becomes empty.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string RowText(const report::ReportRowTexts& row) {
    std::string line;
    for (std::size_t column = 0; column < report::kReportColumnCount; ++column) {
        if (column > 0) line += '\t';
        // The name column is converted from GBK but not trimmed; every other column is trimmed.
        // All columns pass through TerminalText.
        line += TerminalText(column == report::kColumnName ? GbkToUtf8(row[column]) : Trim(row[column]));
    }
    return line + "\n";
}

std::string RowJson(const report::ReportRowTexts& row) {
    // std::stoll makes number and count JSON numbers, not strings. It skips leading whitespace
    // itself, so these two columns need no Trim.
    return JsonLine({{"no", std::stoll(row[report::kColumnNumber])},
                     {"name", GbkToUtf8(row[report::kColumnName])},
                     {"ip", row[report::kColumnIp]},
                     {"mac", row[report::kColumnMac]},
                     {"count", std::stoll(row[report::kColumnCount])},
                     {"previous", Trim(row[report::kColumnPrevious])},
                     {"latest", Trim(row[report::kColumnLatest])}});
}

int RunListen(const ListenOptions& options) {
    const int port = options.port;
    const std::optional<int>& seconds = options.seconds;
    const bool json = options.json;

    // Said once when the table first fills, and the count at the end: the
    // window says the same under its table.
    std::atomic<std::uint64_t> dropped{0};
    // Builds each batch into one string and prints it with one PrintOut. |dropped| is captured by
    // reference; it stays valid because RunListen calls Stop before it returns.
    report::ReportListener listener([json, &dropped](report::ReportBatch&& batch) {
        std::string out;
        for (const report::ReportRowUpdate& update : batch.rows) {
            out += json ? RowJson(update.texts) : RowText(update.texts);
        }
        if (!out.empty()) PrintOut(out);
        // exchange stores this batch's drop count and returns the previous one, so the limit
        // message is printed only for the first batch that reports drops. The stored value is
        // always the latest batch's count.
        if (batch.dropped > 0 && dropped.exchange(batch.dropped) == 0) {
            PrintError("listen: " + std::to_string(batch.tableSize) +
                       " gateways listed, the limit: reports from new gateways are ignored");
        }
    });
    // Failing to bind is the only failure exit (status 1). It happens before any signal handler is
    // installed.
    if (!listener.Start(report::BindPortOf(port))) {
        PrintError("listen: cannot receive on UDP port " + std::to_string(port));
        return kExitOperationFailed;
    }
    // localPort is reported because with --port 0 the system picks the port. The notice goes to
    // standard error, so standard output holds only report rows.
    PrintError("listen: receiving reports on UDP port " + std::to_string(listener.localPort().value_or(0)));

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    // Without --seconds the deadline is "now", but the loop condition ignores it when |seconds| is
    // empty.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds.value_or(0));
    // Checks every 20 ms, so the command stops within about 20 ms of a signal or the deadline.
    while (!interrupted.load() && (!seconds || std::chrono::steady_clock::now() < deadline)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The listener is stopped before |dropped| is read, so the final count cannot change while it
    // is printed.
    listener.Stop();
    if (const std::uint64_t ignored = dropped.load(); ignored > 0) {
        PrintError("listen: " + std::to_string(ignored) + " reports from gateways beyond the limit were ignored");
    }
    // An interrupt is a normal end, so the status is 0 either way.
    return kExitSuccess;
}

}  // namespace

CommandRunner AddListenCommand(CLI::App& program, const CommandContext&) {
    auto options = std::make_shared<ListenOptions>();
    CLI::App* command = AddCommand(program, "listen", "print the IP address reports of gateways", kUsage,
                                   kDescription, kFooter);
    command->add_option("--port", options->port, "UDP port (default 16800; 0: the system chooses)")
        ->type_name("N")
        ->check(CLI::Range(0, 65535));
    command->add_option("--seconds", options->seconds, "stop after S seconds (default: until interrupted)")
        ->type_name("S")
        ->check(CLI::Range(1, kMaxSeconds));
    command->add_flag("--json", options->json, "one JSON object per report and line");
    return [options] { return RunListen(*options); };
}

}  // namespace kvr::cli
