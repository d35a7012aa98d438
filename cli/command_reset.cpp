// reset: the remote reset of one or more gateways (the command is the
// confirmation the window asks for).
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/gateway_command.h"
#include "flow/gateway_facts.h"
#include "flow/reset_gateway.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

constexpr const char* kHelp =
    "usage: kvr-508-cli reset IP... [--from devices.txt] [-j N] [--json]\n"
    "\n"
    "Resets each gateway remotely (it restarts with its stored configuration).\n"
    "\n"
    "  --from FILE    gateway addresses, one a line ('#' starts a comment;\n"
    "                 - reads them from standard input)\n"
    "  -j, --jobs N   gateways worked on at once (1-64, default 16)\n"
    "  --json         one JSON object per gateway and line\n"
    "\n"
    "Exit status: 0 all reset, 1 any gateway failed, 2 bad usage.\n";

GatewayResult ResetOne(const std::string& address, proto::AtAddressSearcher& searcher) {
    std::string problem;
    const std::optional<DeviceList> found = LookUpGateway(address, searcher, problem);
    if (!found) return Failure(address, "discover", problem);
    if (ForbidsRemoteReset(*found->front())) {
        return Failure(address, "reset", std::string(TextUtf8(text::kRemoteForbiddenReset)));
    }
    const OperationOutcome reset = ResetGateway(address, kExchangeTimeouts);
    if (!reset.ok()) return FailureOf(address, reset, "reset", "the gateway did not confirm the reset");
    GatewayResult result;
    result.address = address;
    result.ok = true;
    result.message = "reset sent";
    return result;
}

}  // namespace

int RunReset(const Words& args) {
    const auto arguments = ParseOrComplain("reset", args, {kFromOption, kJobsOption, kJsonOption});
    if (!arguments) return kExitBadUsage;
    if (arguments->Has("help")) {
        PrintOut(kHelp);
        return kExitSuccess;
    }
    const auto setup = SetUpGatewayCommand("reset", arguments->positional, *arguments);
    if (!setup) return kExitBadUsage;
    proto::AtAddressSearcher searcher;
    return RunGatewayBatch(setup->addresses, setup->connections, setup->json,
                           [&](const std::string& address) { return ResetOne(address, searcher); });
}

}  // namespace kvr::cli
