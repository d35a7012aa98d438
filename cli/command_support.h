#pragma once
// What the commands share: printing, usage errors, the mode and connection
// options, and running a gateway batch with its result lines.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/gateway_result.h"
#include "flow/configuration_mode.h"
#include "protocol/tcp_exchange.h"

namespace kvr::cli {

// The bounds of every TCP exchange the command line makes: the gateway's
// standard ones.
inline const proto::ExchangeTimeouts kExchangeTimeouts{};

// Writes |text| to standard output and flushes it (lines reach a pipe at once).
void PrintOut(std::string_view text);
// Writes "kvr-508-cli: |text|" and a line end to standard error.
void PrintError(std::string_view text);

// Prints the error and a hint to the command's --help; returns the bad-usage status.
int UsageError(std::string_view command, std::string_view error);

// Parses the arguments, or prints the usage error (nullopt).
std::optional<ParsedArguments> ParseOrComplain(std::string_view command, const std::vector<std::string>& args,
                                               std::initializer_list<OptionSpec> options);

// --mode user|background, or nullopt.
std::optional<ConfigurationMode> ParseMode(const std::string& text);

// -j/--jobs: the connections open at once (1..64, default 16); nullopt when invalid.
std::optional<int> ConnectionsOption(const ParsedArguments& arguments);

// Runs |job| for each address (see RunBatch) and prints one result per
// gateway, as text or as one JSON object a line. Exit status 0 when every
// gateway succeeded, 1 otherwise.
int RunGatewayBatch(const std::vector<std::string>& addresses, int connections, bool json,
                    const std::function<GatewayResult(const std::string& address)>& job);

}  // namespace kvr::cli
