// listen: the IP address report listener on the terminal, one line per
// report (a gateway reporting again within one batch gives one line).
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"
#include "report/core/listener_port.h"
#include "report/core/report_listener.h"
#include "res/gbk.h"

namespace kvr::cli {
namespace {

constexpr const char* kHelp =
    "usage: kvr-508-cli listen [--port N] [--seconds S] [--json]\n"
    "\n"
    "Receives the IP address reports of gateways on a UDP port and prints one\n"
    "line per report: number, name, IP address, MAC address, count, time of the\n"
    "report before and of the latest one.\n"
    "\n"
    "  --port N      UDP port (0-65535, default 16800; 0: the system chooses)\n"
    "  --seconds S   stop after S seconds (default: until interrupted)\n"
    "  --json        one JSON object per report and line\n"
    "\n"
    "At most 65535 gateways are listed; reports from further ones are ignored,\n"
    "and standard error says so.\n"
    "\n"
    "Exit status: 0 after listening, 1 the port could not be bound, 2 bad usage.\n";

std::atomic<bool> interrupted{false};

extern "C" void OnInterrupt(int) { interrupted.store(true); }

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string RowText(const report::ReportRowTexts& row) {
    std::string line;
    for (std::size_t column = 0; column < report::kReportColumnCount; ++column) {
        if (column > 0) line += '\t';
        line += TerminalText(column == report::kColumnName ? GbkToUtf8(row[column]) : Trim(row[column]));
    }
    return line + "\n";
}

std::string RowJson(const report::ReportRowTexts& row) {
    return JsonObject()
        .Add("no", static_cast<std::int64_t>(std::stoll(row[report::kColumnNumber])))
        .Add("name", GbkToUtf8(row[report::kColumnName]))
        .Add("ip", row[report::kColumnIp])
        .Add("mac", row[report::kColumnMac])
        .Add("count", static_cast<std::int64_t>(std::stoll(row[report::kColumnCount])))
        .Add("previous", Trim(row[report::kColumnPrevious]))
        .Add("latest", Trim(row[report::kColumnLatest]))
        .str() + "\n";
}

}  // namespace

int RunListen(const Words& args) {
    const auto arguments = ParseOrComplain(
        "listen", args, {{"port", '\0', true}, {"seconds", '\0', true}, {"json", '\0', false}});
    if (!arguments) return kExitBadUsage;
    if (arguments->Has("help")) {
        PrintOut(kHelp);
        return kExitSuccess;
    }
    if (!arguments->positional.empty()) return UsageError("listen", "unexpected argument " + arguments->positional[0]);
    int port = report::kDefaultListenerPort;
    if (const auto text = arguments->Value("port")) {
        const auto parsed = ParseBoundedInt(*text, 0, 65535);
        if (!parsed) return UsageError("listen", "--port takes a number from 0 to 65535");
        port = *parsed;
    }
    std::optional<int> seconds;
    if (const auto text = arguments->Value("seconds")) {
        seconds = ParseBoundedInt(*text, 1, 24 * 3600 * 365);
        if (!seconds) return UsageError("listen", "--seconds takes a whole number of seconds, at least 1");
    }
    const bool json = arguments->Has("json");

    // Said once when the table first fills, and the count at the end: the
    // window says the same under its table.
    std::atomic<std::uint64_t> dropped{0};
    report::ReportListener listener([json, &dropped](report::ReportBatch&& batch) {
        std::string out;
        for (const report::ReportRowUpdate& update : batch.rows) {
            out += json ? RowJson(update.texts) : RowText(update.texts);
        }
        if (!out.empty()) PrintOut(out);
        if (batch.dropped > 0 && dropped.exchange(batch.dropped) == 0) {
            PrintError("listen: " + std::to_string(batch.tableSize) +
                       " gateways listed, the limit: reports from new gateways are ignored");
        }
    });
    if (!listener.Start(report::BindPortOf(port))) {
        PrintError("listen: cannot receive on UDP port " + std::to_string(port));
        return kExitOperationFailed;
    }
    PrintError("listen: receiving reports on UDP port " + std::to_string(listener.localPort().value_or(0)));

    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds.value_or(0));
    while (!interrupted.load() && (!seconds || std::chrono::steady_clock::now() < deadline)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    listener.Stop();
    if (const std::uint64_t ignored = dropped.load(); ignored > 0) {
        PrintError("listen: " + std::to_string(ignored) + " reports from gateways beyond the limit were ignored");
    }
    return kExitSuccess;
}

}  // namespace kvr::cli
