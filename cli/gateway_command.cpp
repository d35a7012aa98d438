/*
 * Option handling that the gateway commands share. AddGatewayOptions registers the flags on a
 * command before parsing, and SetUpGatewayCommand turns the parsed values and the positional
 * addresses into one setup afterwards. Standard input can serve only one purpose, so the setup
 * refuses to read both addresses and the password from it.
 */
#include "cli/gateway_command.h"

#include "cli/address_list.h"
#include "cli/command_support.h"
#include "cli/password_input.h"

namespace kvr::cli {

void AddGatewayOptions(CLI::App& command, GatewayOptions& options, bool withPassword) {
    if (withPassword) {
        command.add_flag("--password-stdin", options.passwordStdin,
                         "read the gateway password from the first line of standard input "
                         "(needed when the gateway has one)");
    }
    command.add_option("--from", options.from,
                       "gateway addresses, one a line ('#' starts a comment; - reads them from "
                       "standard input)")
        ->type_name("FILE");
    command.add_option("-j,--jobs", options.jobs, "gateways worked on at once (default 16)")
        ->type_name("N")
        ->check(CLI::Range(1, kMaxConnections));
    command.add_flag("--json", options.json, "one JSON object per gateway and line");
}

std::optional<GatewayCommandSetup> SetUpGatewayCommand(const char* command,
                                                       const std::vector<std::string>& addresses,
                                                       const GatewayOptions& options) {
    GatewayCommandSetup setup;
    // Checked before anything reads standard input, so no line is consumed when the combination is
    // refused.
    if (options.from == kStandardInputName && options.passwordStdin) {
        UsageError(command, "--from - and --password-stdin both read standard input: give the addresses in a file");
        return std::nullopt;
    }
    AddressList list = CollectAddresses(addresses, options.from);
    if (!list.error.empty()) {
        UsageError(command, list.error);
        return std::nullopt;
    }
    setup.addresses = std::move(list.addresses);
    setup.connections = options.jobs;
    setup.json = options.json;
    // The password is read only after the address list was collected without error, and only once
    // for the whole batch.
    if (options.passwordStdin) {
        std::string error;
        setup.password = ReadPasswordFromStdin(error);
        // A password that cannot be read ends the command as a usage error, before any gateway is
        // asked.
        if (!setup.password) {
            UsageError(command, error);
            return std::nullopt;
        }
    }
    return setup;
}

}  // namespace kvr::cli
