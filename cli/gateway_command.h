#pragma once
// The part of read, write and reset that is the same: the gateways named on
// the command line or in a --from file, the password of --password-stdin
// (read once, before any gateway is asked), the connection bound and --json.

#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/batch_runner.h"
#include "cli/gateway_lookup.h"

namespace kvr::cli {

// The options every gateway command takes besides its own, as parsed.
struct GatewayOptions {
    std::optional<std::string> from;
    int jobs = kDefaultConnections;
    bool json = false;
    bool passwordStdin = false;
};

struct GatewayCommandSetup {
    std::vector<std::string> addresses;
    std::optional<std::string> password;  // GBK
    int connections = 0;
    bool json = false;
};

// Adds --from, -j/--jobs and --json to |command|, and --password-stdin
// when |withPassword|.
void AddGatewayOptions(CLI::App& command, GatewayOptions& options, bool withPassword);

// Collects the setup from |addresses| and the parsed options; nullopt after
// printing a usage error (exit status 2) or a password error.
std::optional<GatewayCommandSetup> SetUpGatewayCommand(const char* command,
                                                       const std::vector<std::string>& addresses,
                                                       const GatewayOptions& options);

}  // namespace kvr::cli
