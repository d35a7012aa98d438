// write: writes an *.inf configuration file to one or more gateways in the
// file's mode (the window's Open, then "下载"), optionally followed by the
// remote reset.
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/gateway_changes.h"
#include "cli/gateway_command.h"
#include "cli/terminal_text.h"
#include "flow/authenticate.h"
#include "flow/configuration_files.h"
#include "flow/gateway_facts.h"
#include "flow/reset_gateway.h"
#include "flow/write_configuration.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

constexpr const char* kHelp =
    "usage: kvr-508-cli write IP... FILE.inf [options]\n"
    "       kvr-508-cli write --from devices.txt FILE.inf [options]\n"
    "\n"
    "Writes the configuration file to each gateway, in the file's mode (user or\n"
    "background), as the window's Open and download do.\n"
    "\n"
    "  --password-stdin   read the gateway password from the first line of\n"
    "                     standard input (needed when the gateway has one)\n"
    "  --reset            after a confirmed write, reset the gateway remotely\n"
    "  --dry-run          write nothing: read each gateway and print what the\n"
    "                     write would change (as diff does); no reset\n"
    "  --from FILE        gateway addresses, one a line ('#' starts a comment;\n"
    "                     - reads them from standard input)\n"
    "  -j, --jobs N       gateways worked on at once (1-64, default 16)\n"
    "  --json             one JSON object per gateway and line\n"
    "\n"
    "One result line per gateway: ADDRESS ok, or ADDRESS failed STEP MESSAGE;\n"
    "a failure does not stop the other gateways.\n"
    "Exit status: 0 all written (with --dry-run: all read), 1 any gateway failed,\n"
    "2 bad usage.\n";

GatewayResult WriteOne(const std::string& address, const OpenedFile& opened, bool reset, bool dryRun,
                       const std::optional<std::string>& password, proto::AtAddressSearcher& searcher) {
    if (dryRun) {
        if (const OperationOutcome writable = CheckWritable(*opened.configuration); !writable.ok()) {
            return FailureOf(address, writable, "write", "the configuration cannot be written");
        }
        return ChangesOnGateway(address, opened.mode, *opened.configuration, password, searcher).result;
    }
    std::string problem;
    const std::optional<DeviceList> found = LookUpGateway(address, searcher, problem);
    if (!found) return Failure(address, "discover", problem);
    const CEquipment& record = *found->front();

    if (ForbidsOpeningFiles(record)) {
        return Failure(address, "open", std::string(TextUtf8(text::kRemoteForbiddenMessage)));
    }
    const ConfigurationMode mode = opened.mode;
    const CConfiguration& configuration = *opened.configuration;
    const GatewayFacts gateway = FactsOf(record);
    const bool passwordNeeded = gateway.PasswordNeeded(mode);
    if (passwordNeeded && !password) return Failure(address, "password", kPasswordNeededProblem);

    const std::string notConfirmed = "the gateway did not confirm the write";
    if (const OperationOutcome writable = CheckWritable(configuration); !writable.ok()) {
        return FailureOf(address, writable, "write", notConfirmed);
    }
    net::Socket connection;
    if (passwordNeeded) {
        // The password from standard input, sent once: nobody is there to retry.
        Authentication sent = Authenticate(address, mode, *password, text::kPasswordNotConnected,
                                           kExchangeTimeouts);
        if (!sent.outcome.ok()) return FailureOf(address, sent.outcome, "write", notConfirmed);
        connection = std::move(sent.connection);
    }
    const OperationOutcome written =
        WriteConfiguration(address, mode, configuration, kExchangeTimeouts, std::move(connection));
    if (!written.ok()) return FailureOf(address, written, "write", notConfirmed);

    if (reset) {
        if (ForbidsRemoteReset(record)) {
            return Failure(address, "reset", std::string(TextUtf8(text::kRemoteForbiddenReset)));
        }
        const OperationOutcome resetSent = ResetGateway(address, kExchangeTimeouts);
        if (!resetSent.ok()) {
            return FailureOf(address, resetSent, "reset", "the gateway did not confirm the reset");
        }
    }
    GatewayResult result;
    result.address = address;
    result.ok = true;
    result.message = reset ? "written, reset sent" : "written";
    return result;
}

}  // namespace

int RunWrite(const Words& args) {
    const auto arguments = ParseOrComplain(
        "write", args,
        {{"reset", '\0', false}, {"dry-run", '\0', false}, kPasswordStdinOption, kFromOption, kJobsOption,
         kJsonOption});
    if (!arguments) return kExitBadUsage;
    if (arguments->Has("help")) {
        PrintOut(kHelp);
        return kExitSuccess;
    }
    std::vector<std::string> addresses = arguments->positional;
    if (addresses.empty()) return UsageError("write", "the configuration file is missing");
    const std::string file = addresses.back();
    addresses.pop_back();

    const auto setup = SetUpGatewayCommand("write", addresses, *arguments);
    if (!setup) return kExitBadUsage;
    // The file is read once, before any gateway is asked. A file that is no
    // configuration file would send the defaults (and an empty password) as
    // if they were the user's: refused.
    const OpenedFile opened = OpenConfigurationFile(file);
    if (!opened.outcome.ok()) {
        PrintError("write: " + TerminalText(file) + ": " + std::string(TextUtf8(opened.outcome.message)));
        return kExitOperationFailed;
    }
    if (!opened.configurationFile) {
        PrintError("write: " + TerminalText(file) + ": " +
                   std::string(TextUtf8(text::kNotAConfigurationFile)) + " (nothing was sent)");
        return kExitOperationFailed;
    }
    const bool reset = arguments->Has("reset");
    const bool dryRun = arguments->Has("dry-run");

    proto::AtAddressSearcher searcher;
    return RunGatewayBatch(setup->addresses, setup->connections, setup->json, [&](const std::string& address) {
        return WriteOne(address, opened, reset, dryRun, setup->password, searcher);
    });
}

}  // namespace kvr::cli
