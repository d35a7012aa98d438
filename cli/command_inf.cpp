// inf: configuration files without a gateway. "show" reads a file with the
// reader's rules (the window's Open) and prints what it holds; "new" writes a
// file with the defaults of a new configuration (the window's Save with no
// gateway selected).
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/configuration_text.h"
#include "cli/exit_status.h"
#include "cli/json_writer.h"
#include "cli/terminal_text.h"
#include "flow/configuration_files.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

constexpr const char* kHelp =
    "usage: kvr-508-cli inf show FILE.inf [--json]\n"
    "       kvr-508-cli inf new --mode user|background -o FILE.inf\n"
    "\n"
    "show   reads the file as the window's Open does (missing or unexpected\n"
    "       entries take their defaults) and prints its entries, passwords masked\n"
    "new    writes a new configuration file with the defaults of its mode\n"
    "\n"
    "  --json             (show) one JSON object with the mode and the entries\n"
    "  --mode MODE        (new) user or background\n"
    "  -o, --output FILE  (new) the file to write\n"
    "\n"
    "Exit status: 0 success, 1 the file could not be read or written, 2 bad usage.\n";

// "inf: WHAT: STEP: MESSAGE", or "inf: WHAT" when the failure has no message.
int Fail(const OperationOutcome& outcome, const std::string& what) {
    if (outcome.message == kNoMessage) {
        PrintError("inf: " + what);
    } else {
        PrintError("inf: " + what + ": " + StepName(outcome.step) + ": " +
                   std::string(TextUtf8(outcome.message)));
    }
    return kExitOperationFailed;
}

int Show(const ParsedArguments& arguments) {
    if (arguments.positional.size() != 2) return UsageError("inf", "show takes one file name");
    const std::string& file = arguments.positional[1];
    // An empty name is no file, and nothing is said about it.
    if (file.empty()) return Fail({OperationStep::kOpen, kNoMessage}, file);
    const OpenedFile opened = OpenConfigurationFile(file);
    if (!opened.outcome.ok()) return Fail(opened.outcome, TerminalText(file));
    // Shown as the window opens it (on the defaults), with the same warning.
    if (!opened.configurationFile) {
        PrintError("inf: " + TerminalText(file) + ": " + std::string(TextUtf8(text::kNotAConfigurationFile)));
    }

    const CConfiguration& configuration = *opened.configuration;
    const std::vector<ConfigurationEntry> entries =
        ConfigurationEntries(configuration, FileHeader({}, -1, opened.mode, configuration));
    if (arguments.Has("json")) {
        PrintOut(JsonObject()
                     .Add("file", file)
                     .AddRaw("configuration", ConfigurationJson(opened.mode, entries))
                     .str() + "\n");
    } else {
        std::string out;
        for (const std::string& line : EntryLines(entries)) out += line + "\n";
        PrintOut(out);
    }
    return kExitSuccess;
}

int New(const ParsedArguments& arguments) {
    if (arguments.positional.size() != 1) return UsageError("inf", "new takes no further arguments");
    const auto modeText = arguments.Value("mode");
    if (!modeText) return UsageError("inf", "new needs --mode user|background");
    const auto mode = ParseMode(*modeText);
    if (!mode) return UsageError("inf", "--mode takes user or background");
    const auto output = arguments.Value("output");
    if (!output || output->empty()) return UsageError("inf", "new needs -o FILE.inf");

    const std::unique_ptr<CConfiguration> configuration = NewConfiguration(*mode);
    const OperationOutcome saved =
        SaveConfigurationFile(*output, *configuration, FileHeader({}, -1, *mode, *configuration),
                              InterfaceFileLabels());
    if (!saved.ok()) return Fail(saved, TerminalText(*output));
    return kExitSuccess;
}

}  // namespace

int RunInf(const Words& args) {
    const auto arguments =
        ParseOrComplain("inf", args, {{"mode", '\0', true}, {"output", 'o', true}, {"json", '\0', false}});
    if (!arguments) return kExitBadUsage;
    if (arguments->Has("help")) {
        PrintOut(kHelp);
        return kExitSuccess;
    }
    if (arguments->positional.empty()) return UsageError("inf", "show or new?");
    const std::string& action = arguments->positional[0];
    if (action == "show") return Show(*arguments);
    if (action == "new") return New(*arguments);
    return UsageError("inf", "unknown action " + action + " (show or new)");
}

}  // namespace kvr::cli
