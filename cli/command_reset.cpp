// reset: the remote reset of one or more gateways (the command is the
// confirmation the window asks for).
#include "cli/command_line.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/gateway_command.h"
#include "flow/gateway_operations.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

constexpr const char* kUsage = "usage: kvr-508-cli reset IP... [--from devices.txt] [-j N] [--json]\n";
constexpr const char* kDescription =
    "Resets each gateway remotely (it restarts with its stored configuration).\n";
constexpr const char* kFooter = "Exit status: 0 all reset, 1 any gateway failed, 2 bad usage.\n";

struct ResetOptions {
    std::vector<std::string> addresses;
    GatewayOptions gateway;
};

// Looks up the gateway first and sends the reset only if its record allows remote operation. Each
// way of failing names its own step: "discover" or "reset".
GatewayResult ResetOne(const std::string& address, proto::AtAddressSearcher& searcher,
                       const proto::ExchangeSettings& settings) {
    std::string problem;
    const std::optional<GatewayRecord> found = LookUpGateway(address, searcher, problem);
    // |problem| is filled in by LookUpGateway when no record comes back.
    if (!found) return Failure(address, "discover", problem);
    // A gateway that forbids remote operation fails at the "reset" step before anything is sent to
    // it.
    if (!found->remoteAllowed) {
        return Failure(address, "reset", std::string(TextUtf8(text::kRemoteForbiddenReset)));
    }
    const OperationOutcome reset = ResetGateway(address, settings);
    // The fallback text is used when the reset outcome has no message of its own.
    if (!reset.ok()) return FailureOf(address, reset, "reset", "the gateway did not confirm the reset");
    GatewayResult result;
    result.address = address;
    result.ok = true;
    result.message = "reset sent";
    return result;
}

}  // namespace

CommandRunner AddResetCommand(CLI::App& program, const CommandContext& context) {
    auto options = std::make_shared<ResetOptions>();
    CLI::App* command = AddCommand(program, "reset", "reset gateways remotely", kUsage, kDescription, kFooter);
    command->add_option("IP", options->addresses, "gateway addresses");
    AddGatewayOptions(*command, options->gateway, /*withPassword=*/false);
    // Setup runs inside the runner, after parsing. withPassword is false above, so reset takes no
    // password option.
    return [options, &context]() -> int {
        const auto setup = SetUpGatewayCommand("reset", options->addresses, options->gateway);
        if (!setup) return kExitBadUsage;
        proto::AtAddressSearcher searcher;
        return RunGatewayBatch(setup->addresses, setup->connections, setup->json, [&](const std::string& address) {
            return ResetOne(address, searcher, context.exchange);
        });
    };
}

}  // namespace kvr::cli
