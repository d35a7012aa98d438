// diff: what writing an *.inf configuration file to a gateway would change,
// without writing anything: the gateway's configuration of the file's mode
// is read and compared field by field with the file.
#include "cli/command_line.h"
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

constexpr const char* kUsage = "usage: kvr-508-cli diff IP FILE.inf [options]\n";
constexpr const char* kDescription =
    "Reads the gateway's configuration in the file's mode (user or background)\n"
    "and prints what writing the file would change: each setting with its\n"
    "label, the value now and the value to be written. Passwords are only said\n"
    "to change. Nothing is written.\n";
constexpr const char* kFooter =
    "Exit status: 0 nothing would change, 1 something would, 2 bad usage,\n"
    "3 the gateway or the file could not be read.\n";

// Filled in by the options that AddDiffCommand registers, and read later by RunDiff.
struct DiffOptions {
    std::string address;
    std::string file;
    GatewayOptions gateway;
};

int RunDiff(const DiffOptions& options, const proto::ExchangeSettings& settings) {
    const auto setup = SetUpGatewayCommand("diff", {options.address}, options.gateway);
    // A failed setup is reported as bad usage (exit 2).
    if (!setup) return kExitBadUsage;
    const OpenedFile opened = OpenConfigurationFile(options.file);
    if (!opened.outcome.ok() || !opened.configurationFile) {
        // A file that opened but is not a configuration file gets its own message; any other
        // failure uses the outcome's message.
        const TextId why = opened.outcome.ok() ? text::kNotAConfigurationFile : opened.outcome.message;
        PrintError("diff: " + TerminalText(options.file) + ": " + std::string(TextUtf8(why)));
        return kExitNotCompared;
    }

    proto::AtAddressSearcher searcher;
    const GatewayChanges compared = ChangesOnGateway(setup->addresses.front(), opened.mode,
                                                     *opened.configuration, setup->password,
                                                     searcher, settings);
    // The result is printed even when the comparison failed, so the text or JSON output carries
    // the failure before exit 3.
    PrintOut(setup->json ? ResultJson(compared.result) : ResultText(compared.result));
    if (!compared.result.ok) return kExitNotCompared;
    // Exit 0 when nothing would change, 1 when at least one setting would.
    return compared.changes.empty() ? kExitSuccess : kExitDifferent;
}

}  // namespace

CommandRunner AddDiffCommand(CLI::App& program, const CommandContext& context) {
    // Held by a shared_ptr so the parsed values outlive this function; the parser writes into
    // them, and the returned runner reads them afterwards.
    auto options = std::make_shared<DiffOptions>();
    CLI::App* command =
        AddCommand(program, "diff", "show what writing an *.inf file would change on a gateway",
                   kUsage, kDescription, kFooter);
    command->add_option("IP", options->address, "the gateway's address")->required();
    command->add_option("FILE.inf", options->file, "the configuration file")->required();
    command->add_flag("--password-stdin", options->gateway.passwordStdin,
                      "read the gateway password from the first line of standard input "
                      "(needed when the gateway has one)");
    command->add_flag("--json", options->gateway.json, "one JSON object with the list of changes");
    // context is captured by reference, so it must outlive the returned runner.
    return [options, &context] { return RunDiff(*options, context.exchange); };
}

}  // namespace kvr::cli
