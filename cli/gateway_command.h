#pragma once
// The part of read, write and reset that is the same: the gateways named on
// the command line or in a --from file, the password of --password-stdin
// (read once, before any gateway is asked), the connection bound and --json.

#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/gateway_lookup.h"

namespace kvr::cli {

struct GatewayCommandSetup {
    std::vector<std::string> addresses;
    std::optional<std::string> password;  // GBK
    int connections = 0;
    bool json = false;
};

// The options every gateway command takes besides its own.
inline constexpr OptionSpec kFromOption{"from", '\0', true};
inline constexpr OptionSpec kJobsOption{"jobs", 'j', true};
inline constexpr OptionSpec kJsonOption{"json", '\0', false};
inline constexpr OptionSpec kPasswordStdinOption{"password-stdin", '\0', false};

// Collects the setup from |addresses| and the parsed options; nullopt after
// printing a usage error (exit status 2) or a password error.
std::optional<GatewayCommandSetup> SetUpGatewayCommand(const char* command,
                                                       const std::vector<std::string>& addresses,
                                                       const ParsedArguments& arguments);

}  // namespace kvr::cli
