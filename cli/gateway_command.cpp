#include "cli/gateway_command.h"

#include "cli/address_list.h"
#include "cli/command_support.h"
#include "cli/password_input.h"

namespace kvr::cli {

std::optional<GatewayCommandSetup> SetUpGatewayCommand(const char* command,
                                                       const std::vector<std::string>& addresses,
                                                       const ParsedArguments& arguments) {
    GatewayCommandSetup setup;
    if (arguments.Value("from") == kStandardInputName && arguments.Has("password-stdin")) {
        UsageError(command, "--from - and --password-stdin both read standard input: give the addresses in a file");
        return std::nullopt;
    }
    AddressList list = CollectAddresses(addresses, arguments.Value("from"));
    if (!list.error.empty()) {
        UsageError(command, list.error);
        return std::nullopt;
    }
    setup.addresses = std::move(list.addresses);
    const auto connections = ConnectionsOption(arguments);
    if (!connections) {
        UsageError(command, "--jobs takes a number from 1 to 64");
        return std::nullopt;
    }
    setup.connections = *connections;
    setup.json = arguments.Has("json");
    if (arguments.Has("password-stdin")) {
        std::string error;
        setup.password = ReadPasswordFromStdin(error);
        if (!setup.password) {
            UsageError(command, error);
            return std::nullopt;
        }
    }
    return setup;
}

}  // namespace kvr::cli
