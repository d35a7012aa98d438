// inf: configuration files without a gateway. "show" reads a file with the
// reader's rules (the window's Open) and prints what it holds; "new" writes a
// file with the defaults of a new configuration (the window's Save with no
// gateway selected).
#include "cli/command_line.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/configuration_text.h"
#include "cli/exit_status.h"
#include "cli/json_line.h"
#include "cli/terminal_text.h"
#include "flow/configuration_files.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

constexpr const char* kUsage =
    "usage: kvr-508-cli inf show FILE.inf [--json]\n"
    "       kvr-508-cli inf new --mode user|background -o FILE.inf\n";
constexpr const char* kDescription =
    "show   reads the file as the window's Open does (missing or unexpected\n"
    "       entries take their defaults) and prints its entries, passwords masked\n"
    "new    writes a new configuration file with the defaults of its mode\n";
constexpr const char* kFooter =
    "Exit status: 0 success, 1 the file could not be read or written, 2 bad usage.\n";

// Filled in by the "show" subcommand's parser; the file name is a required positional.
struct ShowOptions {
    std::string file;
    bool json = false;
};

struct NewOptions {
    std::string mode;
    std::string output;
};

// "inf: WHAT: STEP: MESSAGE", or "inf: WHAT" when the failure has no message.
int Fail(const OperationOutcome& outcome, const std::string& what) {
    // When there is no message, only the file is named, with no step.
    if (outcome.message == kNoMessage) {
        PrintError("inf: " + what);
    } else {
        PrintError("inf: " + what + ": " + StepName(outcome.step) + ": " +
                   std::string(TextUtf8(outcome.message)));
    }
    return kExitOperationFailed;
}

int Show(const ShowOptions& options) {
    const std::string& file = options.file;
    // An empty name is no file, and nothing is said about it.
    if (file.empty()) return Fail(OperationOutcome::Failed(OperationStep::kOpen, Failure::kFile, kNoMessage), file);
    // If the file cannot be opened or read, the name is passed through TerminalText before it is
    // printed.
    const OpenedFile opened = OpenConfigurationFile(file);
    if (!opened.outcome.ok()) return Fail(opened.outcome, TerminalText(file));
    // Shown as the window opens it (on the defaults), with the same warning.
    if (!opened.configurationFile) {
        PrintError("inf: " + TerminalText(file) + ": " + std::string(TextUtf8(text::kNotAConfigurationFile)));
    }

    // Dereferenced whenever the outcome is ok, including the warning case above. This relies on
    // OpenConfigurationFile always supplying a configuration when it succeeds.
    const CConfiguration& configuration = *opened.configuration;
    const std::vector<ConfigurationEntry> entries =
        ConfigurationEntries(configuration, FileHeader(nullptr, opened.mode, configuration));
    if (options.json) {
        // The JSON object holds the file name as it was given, without the TerminalText pass the
        // error messages use.
        PrintOut(JsonLine({{"file", file}, {"configuration", ConfigurationJson(opened.mode, entries)}}));
    } else {
        std::string out;
        for (const std::string& line : EntryLines(entries)) out += line + "\n";
        PrintOut(out);
    }
    return kExitSuccess;
}

int New(const NewOptions& options) {
    // The dereference relies on AddModeOption's required() and IsMember check: New only runs after
    // a parse that left "user" or "background" here.
    const ConfigurationMode mode = *ParseMode(options.mode);
    const std::string& output = options.output;
    // required() accepts an empty value such as -o "", so the empty name is refused here with exit
    // status 2.
    if (output.empty()) return UsageError("inf new", "-o needs a file name");

    // A fresh configuration with the defaults of |mode| is written under a header built without a
    // gateway record, as in Show.
    const std::unique_ptr<CConfiguration> configuration = NewConfiguration(mode);
    const OperationOutcome saved =
        SaveConfigurationFile(output, *configuration, FileHeader(nullptr, mode, *configuration),
                              InterfaceFileLabels());
    if (!saved.ok()) return Fail(saved, TerminalText(output));
    return kExitSuccess;
}

}  // namespace

CommandRunner AddInfCommand(CLI::App& program, const CommandContext&) {
    CLI::App* inf = AddCommand(program, "inf", "show an *.inf file, or create a new one", kUsage, kDescription,
                               kFooter);
    // Exactly one subcommand is required, so a parse that succeeds has parsed either "show" or
    // "new".
    inf->require_subcommand(1);

    auto show = std::make_shared<ShowOptions>();
    // Uses its own usage line, but shares the description and footer of "inf" because these cover
    // both subcommands.
    CLI::App* showCommand = AddCommand(*inf, "show", "print the entries of a configuration file",
                                       "usage: kvr-508-cli inf show FILE.inf [--json]\n", kDescription, kFooter);
    showCommand->add_option("FILE.inf", show->file, "the configuration file")->required();
    showCommand->add_flag("--json", show->json, "one JSON object with the mode and the entries");

    auto made = std::make_shared<NewOptions>();
    CLI::App* newCommand =
        AddCommand(*inf, "new", "write a new configuration file with the defaults of its mode",
                   "usage: kvr-508-cli inf new --mode user|background -o FILE.inf\n", kDescription, kFooter);
    AddModeOption(*newCommand, made->mode, "user or background")->required();
    newCommand->add_option("-o,--output", made->output, "the file to write")->type_name("FILE.inf")->required();

    // Because exactly one subcommand is required, "show" not being parsed means "new" was. The
    // shared_ptrs keep both option sets alive for the runner.
    return [show, made, showCommand] { return showCommand->parsed() ? Show(*show) : New(*made); };
}

}  // namespace kvr::cli
