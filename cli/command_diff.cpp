// diff: what writing an *.inf configuration file to a gateway would change,
// without writing anything: the gateway's configuration of the file's mode
// is read and compared field by field with the file.
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "cli/gateway_changes.h"
#include "cli/gateway_command.h"
#include "cli/terminal_text.h"
#include "flow/configuration_files.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

constexpr const char* kHelp =
    "usage: kvr-508-cli diff IP FILE.inf [options]\n"
    "\n"
    "Reads the gateway's configuration in the file's mode (user or background)\n"
    "and prints what writing the file would change: each setting with its\n"
    "label, the value now and the value to be written. Passwords are only said\n"
    "to change. Nothing is written.\n"
    "\n"
    "  --password-stdin   read the gateway password from the first line of\n"
    "                     standard input (needed when the gateway has one)\n"
    "  --json             one JSON object with the list of changes\n"
    "\n"
    "Exit status: 0 nothing would change, 1 something would, 2 bad usage,\n"
    "3 the gateway or the file could not be read.\n";

}  // namespace

int RunDiff(const Words& args) {
    const auto arguments = ParseOrComplain("diff", args, {kPasswordStdinOption, kJsonOption});
    if (!arguments) return kExitBadUsage;
    if (arguments->Has("help")) {
        PrintOut(kHelp);
        return kExitSuccess;
    }
    if (arguments->positional.size() != 2) {
        return UsageError("diff", "one gateway address and one configuration file are needed");
    }
    const std::string& file = arguments->positional[1];
    const auto setup = SetUpGatewayCommand("diff", {arguments->positional[0]}, *arguments);
    if (!setup) return kExitBadUsage;
    const OpenedFile opened = OpenConfigurationFile(file);
    if (!opened.outcome.ok() || !opened.configurationFile) {
        const TextId why = opened.outcome.ok() ? text::kNotAConfigurationFile : opened.outcome.message;
        PrintError("diff: " + TerminalText(file) + ": " + std::string(TextUtf8(why)));
        return kExitNotCompared;
    }

    proto::AtAddressSearcher searcher;
    const GatewayChanges compared = ChangesOnGateway(setup->addresses.front(), opened.mode,
                                                     *opened.configuration, setup->password, searcher);
    PrintOut(setup->json ? ResultJson(compared.result) + "\n" : ResultText(compared.result));
    if (!compared.result.ok) return kExitNotCompared;
    return compared.changes.empty() ? kExitSuccess : kExitDifferent;
}

}  // namespace kvr::cli
