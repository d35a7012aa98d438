/*
 * Output and exit-status helpers used by every command. Standard output is flushed after each
 * write, and messages on standard error start with the program name. RunGatewayBatch prints each
 * gateway's result as RunBatch delivers it, as text or one JSON object per line, and turns the
 * results into exit status 0 or 1.
 */
#include "cli/command_support.h"

#include <cstdio>

#include "cli/batch_runner.h"
#include "cli/exit_status.h"

namespace kvr::cli {

void PrintOut(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    // Flushed on each call so a reader of a pipe gets each result as soon as it is printed.
    std::fflush(stdout);
}

void PrintError(std::string_view text) {
    std::string line = "kvr-508-cli: ";
    line.append(text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Example: ("read", "-o needs a file name") prints "kvr-508-cli: read: -o needs a file name" and
// "(see kvr-508-cli read --help)".
int UsageError(std::string_view command, std::string_view error) {
    std::string text(command);
    text += ": ";
    text.append(error);
    text += "\n(see kvr-508-cli ";
    text.append(command);
    text += " --help)";
    PrintError(text);
    return kExitBadUsage;
}

std::optional<ConfigurationMode> ParseMode(const std::string& text) {
    if (text == "user") return ConfigurationMode::kUser;
    if (text == "background") return ConfigurationMode::kBackground;
    return std::nullopt;
}

int RunGatewayBatch(const std::vector<std::string>& addresses, int connections, bool json,
                    const std::function<GatewayResult(const std::string& address)>& job) {
    // Starts true, so an empty address list gives exit status 0. Any failed result makes it false
    // for good.
    bool allOk = true;
    RunBatch(
        addresses.size(), connections,
        [&](std::size_t index) { return job(addresses[index]); },
        [&](const GatewayResult& result) {
            allOk = allOk && result.ok;
            PrintOut(json ? ResultJson(result) : ResultText(result));
        });
    return allOk ? kExitSuccess : kExitOperationFailed;
}

}  // namespace kvr::cli
