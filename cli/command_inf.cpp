// inf: configuration files without a gateway. "show" reads a file with the
// reader's rules (the window's Open) and prints what it holds; "new" writes a
// file with the defaults of a new configuration (the window's Save with no
// gateway selected).
#include "flow/config_files.h"
#include "flow/flow_context.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/configuration_text.h"
#include "cli/exit_status.h"
#include "cli/json_writer.h"
#include "cli/terminal_user_interface.h"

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

int FailWithMessages(const TerminalUserInterface& ui, const std::string& what) {
    if (ui.messages().empty()) PrintError("inf: " + what);
    for (const ShownMessage& message : ui.messages()) PrintError("inf: " + what + ": " + MessageLine(message));
    return kExitOperationFailed;
}

int Show(const ParsedArguments& arguments) {
    if (arguments.positional.size() != 2) return UsageError("inf", "show takes one file name");
    const std::string& file = arguments.positional[1];
    TerminalAnswers answers;
    answers.openFileName = file;
    AppState state;
    TerminalUserInterface ui(answers);
    ui.SetStep("open");
    FlowContext context{state, ui, {}, ChineseFileLabels()};
    OpenConfigurationFile(context);
    if (!ui.configSheetRan()) return FailWithMessages(ui, file);

    const std::vector<ConfigurationEntry> entries = ConfigurationEntries(state);
    if (arguments.Has("json")) {
        PrintOut(JsonObject()
                     .Add("file", file)
                     .AddRaw("configuration", ConfigurationJson(state.configMode, entries))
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

    TerminalAnswers answers;
    answers.configurationType = *mode;
    answers.saveFileName = *output;
    AppState state;
    TerminalUserInterface ui(answers);
    ui.SetStep("save");
    FlowContext context{state, ui, {}, ChineseFileLabels()};
    context.gateway.readConfiguration = [](int) { return false; };
    context.gateway.writeConfiguration = [&state] { state.applyResult = 0; };
    if (!SaveConfigurationFile(context)) return FailWithMessages(ui, *output);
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
