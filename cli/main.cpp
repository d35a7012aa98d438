// kvr-508-cli: the command-line companion of KVR-508 for scripted and batch
// commissioning. Every command calls the same operations and writes the same
// files as the window.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/command_line.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "protocol/frame_trace.h"
#include "res/console.h"
#include "res/language.h"
#include "res/version.h"

namespace {

// The commands, in the order --help lists them.
constexpr kvr::cli::CommandAdder kCommands[] = {
    kvr::cli::AddDiscoverCommand, kvr::cli::AddReadCommand,   kvr::cli::AddWriteCommand,
    kvr::cli::AddDiffCommand,     kvr::cli::AddResetCommand,  kvr::cli::AddListenCommand,
    kvr::cli::AddInfCommand,
};

constexpr const char* kUsage = "usage: kvr-508-cli [--lang zh|en] [--trace FILE] COMMAND [ARGUMENTS...]\n";
constexpr const char* kDescription = "Commissioning of KVR-508 Modbus gateways from the command line.\n";
constexpr const char* kFooter =
    "kvr-508-cli COMMAND --help describes each command. The options above may\n"
    "also follow the command. Without --lang, the language is Chinese when\n"
    "LC_ALL, LC_MESSAGES or LANG starts with zh, else English. Passwords are read\n"
    "from standard input (--password-stdin), never from the command line.\n"
    "Exit status: 0 success, 1 an operation failed, 2 bad usage (diff: 0 equal,\n"
    "1 different, 2 bad usage, 3 not compared).\n";

}  // namespace

int main(int argc, char** argv) {
    kvr::UseUtf8Console();
    std::vector<std::string> words = kvr::Utf8Arguments(argc, argv);
    kvr::SetLanguage(kvr::LanguageFromEnvironment());

    CLI::App program(kDescription, "kvr-508-cli");
    kvr::cli::UseCommandHelpLayout(program, kUsage, kDescription, kFooter);
    // A flag takes no value ("--reset=yes" is refused); the program's own
    // options may also stand after the command.
    program.option_defaults()->disable_flag_override();
    program.fallthrough();
    program.require_subcommand(1);
    program.set_version_flag("--version", std::string("kvr-508-cli ") + kvr::kVersion, "print the version and exit");

    std::optional<std::string> languageCode;
    program.add_option("--lang", languageCode, "the language of headings and messages")
        ->type_name("zh|en")
        ->check(CLI::IsMember({"zh", "en"}));
    std::optional<std::string> tracePath;
    program.add_option("--trace", tracePath,
                       "append a line for every frame sent to or received from a gateway to FILE "
                       "(passwords masked)")
        ->type_name("FILE");

    kvr::cli::CommandContext context;
    std::vector<std::pair<CLI::App*, kvr::cli::CommandRunner>> commands;
    for (const kvr::cli::CommandAdder add : kCommands) {
        kvr::cli::CommandRunner run = add(program, context);
        commands.emplace_back(program.get_subcommands({}).back(), std::move(run));
    }

    try {
        std::reverse(words.begin(), words.end());  // CLI11 takes the words last first
        program.parse(words);
    } catch (const CLI::ParseError& error) {
        return kvr::cli::ReportParseError(program, error);
    }

    // The language is chosen once, before any text is looked up or printed.
    if (languageCode) kvr::SetLanguage(*kvr::ParseLanguageCode(*languageCode));
    std::unique_ptr<kvr::proto::FrameTrace> trace;
    if (tracePath) {
        std::string problem;
        trace = kvr::proto::FrameTrace::Open(*tracePath, problem);
        if (!trace) {
            kvr::cli::PrintError("cannot write the trace file " + *tracePath + ": " + problem);
            return kvr::cli::kExitBadUsage;
        }
        context.exchange.trace = trace.get();
    }
    for (const auto& [command, run] : commands) {
        if (command->parsed()) return run();
    }
    return kvr::cli::kExitBadUsage;  // not reached: the library requires a command
}
