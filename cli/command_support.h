#pragma once
// What the commands share: printing, usage errors, the mode, and running a
// gateway batch with its result lines.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/gateway_result.h"
#include "flow/configuration_mode.h"

namespace kvr::cli {

// Writes |text| to standard output and flushes it (lines reach a pipe at once).
void PrintOut(std::string_view text);
// Writes "kvr-508-cli: |text|" and a line end to standard error.
void PrintError(std::string_view text);

// Prints the error and a hint to the command's --help; returns the bad-usage status.
int UsageError(std::string_view command, std::string_view error);

// "user" or "background" as a mode, or nullopt.
std::optional<ConfigurationMode> ParseMode(const std::string& text);

// Runs |job| for each address (see RunBatch) and prints one result per
// gateway, as text or as one JSON object a line. Exit status 0 when every
// gateway succeeded, 1 otherwise.
int RunGatewayBatch(const std::vector<std::string>& addresses, int connections, bool json,
                    const std::function<GatewayResult(const std::string& address)>& job);

}  // namespace kvr::cli
