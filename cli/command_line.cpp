#include "cli/command_line.h"

#include <sstream>

#include "cli/command_support.h"
#include "cli/exit_status.h"

namespace kvr::cli {
namespace {

// The help of a command: its usage lines first (scripts and people look for
// "usage:"), then what it does, the library's list of options and commands,
// and the closing notes.
class CommandHelp : public CLI::Formatter {
public:
    // A width of 24 sets the column where option descriptions start in the lists that make_groups
    // and make_subcommands produce.
    CommandHelp(std::string usage, std::string description, std::string footer)
        : usage_(std::move(usage)), description_(std::move(description)), footer_(std::move(footer)) {
        column_width(24);
    }

    std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
        // Sub mode is the library formatting this command inside another help text, so the
        // library's own layout is kept there; only a command's own --help gets the usage-first
        // layout.
        if (mode == CLI::AppFormatMode::Sub) return CLI::Formatter::make_help(app, name, mode);
        std::string text = usage_ + "\n";
        text += description_;
        text += make_positionals(app);
        text += make_groups(app, mode);
        text += make_subcommands(app, mode);
        // The footer gets a blank line before it only when there is one, so a command with no
        // footer ends right after its lists.
        if (!footer_.empty()) text += "\n" + footer_;
        return text;
    }

private:
    std::string usage_;
    std::string description_;
    std::string footer_;
};

}  // namespace

CLI::App* AddCommand(CLI::App& parent, const std::string& name, const std::string& summary,
                     const std::string& usage, const std::string& description, const std::string& footer) {
    CLI::App* command = parent.add_subcommand(name, summary);
    // Each command gets its own formatter instance, because the usage, description and footer are
    // stored in the formatter.
    command->formatter(std::make_shared<CommandHelp>(usage, description, footer));
    return command;
}

void UseCommandHelpLayout(CLI::App& program, const std::string& usage, const std::string& description,
                          const std::string& footer) {
    program.formatter(std::make_shared<CommandHelp>(usage, description, footer));
}

CLI::Option* AddModeOption(CLI::App& command, std::string& mode, const std::string& help) {
    // IsMember accepts only the exact words "user" and "background", so a parse that succeeds
    // leaves one of them in |mode|. The option is returned so callers can chain ->required().
    return command.add_option("--mode", mode, help)
        ->type_name("MODE")
        ->check(CLI::IsMember({"user", "background"}));
}

namespace {

// The innermost command that was parsed; |program| before any.
const CLI::App& InnermostCommand(const CLI::App& program) {
    // At each level the search follows the first parsed child and goes down from it; if no child
    // was parsed, that level is the answer.
    for (const CLI::App* child : program.get_subcommands({})) {
        if (child->parsed()) return InnermostCommand(*child);
    }
    return program;
}

}  // namespace

std::string CommandPath(const CLI::App& program) {
    std::string path;
    // Walks up from the innermost parsed command and stops before |program|, so the program's own
    // name is never part of the path.
    for (const CLI::App* command = &InnermostCommand(program); command != &program;
         command = command->get_parent()) {
        // Each name goes in front of the path, with a space when the path already has a word.
        // Example: innermost "new" under "inf": "" becomes "new", then "inf new".
        path.insert(0, path.empty() ? command->get_name() : command->get_name() + " ");
    }
    return path;
}

int ReportParseError(const CLI::App& program, const CLI::ParseError& error) {
    // A parse error whose exit code is Success is the library's way of ending on --help or
    // --version, not a real error.
    if (error.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) {
        // --help or --version: the library prints them.
        std::ostringstream out, unused;
        // The library writes the help or version text to the first stream, which is then printed
        // with PrintOut; nothing is read from the second stream.
        program.exit(error, out, unused);
        PrintOut(out.str());
        return kExitSuccess;
    }
    const std::string command = CommandPath(program);
    std::string problem = error.what();
    // A word where a command belongs is a command this program lacks.
    const std::vector<std::string> unparsed = program.remaining(true);
    if (InnermostCommand(program).get_require_subcommand_min() > 0 && !unparsed.empty()) {
        problem = "unknown command " + unparsed.front();
    }
    // When no command was parsed there is no command --help to point to, so the hint names the
    // program's help; the exit status is still the bad-usage one.
    if (command.empty()) {
        PrintError(problem + "\n(see kvr-508-cli --help)");
        return kExitBadUsage;
    }
    return UsageError(command, problem);
}

}  // namespace kvr::cli
