// kvr-508-cli: the command-line companion of KVR-508 for scripted and batch
// commissioning. Every command calls the same operations and writes the same
// files as the window.
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/command_support.h"
#include "cli/commands.h"
#include "cli/exit_status.h"
#include "res/console.h"

namespace {

using kvr::cli::Words;

struct Command {
    std::string_view name;
    std::string_view summary;
    int (*run)(const Words&);
};

constexpr Command kCommands[] = {
    {"discover", "search for gateways (broadcast, or --at one address)", kvr::cli::RunDiscover},
    {"read", "read gateway configurations; print them or save *.inf files", kvr::cli::RunRead},
    {"write", "write an *.inf file to gateways, optionally --reset them", kvr::cli::RunWrite},
    {"diff", "show what writing an *.inf file would change on a gateway", kvr::cli::RunDiff},
    {"reset", "reset gateways remotely", kvr::cli::RunReset},
    {"listen", "print the IP address reports of gateways", kvr::cli::RunListen},
    {"inf", "show an *.inf file, or create a new one", kvr::cli::RunInf},
};

std::string Help() {
    std::string text =
        "usage: kvr-508-cli COMMAND [ARGUMENTS...]\n"
        "\n"
        "Commissioning of KVR-508 Modbus gateways from the command line.\n"
        "\n"
        "Commands:\n";
    for (const Command& command : kCommands) {
        std::string name(command.name);
        name.resize(10, ' ');
        text += "  " + name + std::string(command.summary) + "\n";
    }
    text +=
        "\n"
        "kvr-508-cli COMMAND --help describes each command. --lang zh|en chooses\n"
        "the language of headings and messages (default: Chinese when LC_ALL,\n"
        "LC_MESSAGES or LANG starts with zh, else English). Passwords are read\n"
        "from standard input (--password-stdin), never from the command line.\n"
        "Exit status: 0 success, 1 an operation failed, 2 bad usage (diff: 0 equal,\n"
        "1 different, 2 bad usage, 3 not compared).\n";
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    kvr::UseUtf8Console();
    Words words = kvr::Utf8Arguments(argc, argv);
    // The language is chosen once, before any text is looked up or printed.
    const kvr::cli::LanguageChoice language = kvr::cli::TakeLanguageOption(words);
    kvr::SetLanguage(language.language);
    if (!language.error.empty()) {
        kvr::cli::PrintError(language.error);
        return kvr::cli::kExitBadUsage;
    }
    if (words.empty()) {
        kvr::cli::PrintError("a command is missing (see kvr-508-cli --help)");
        return kvr::cli::kExitBadUsage;
    }
    if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
        kvr::cli::PrintOut(Help());
        return kvr::cli::kExitSuccess;
    }
    for (const Command& command : kCommands) {
        if (words[0] == command.name) return command.run(Words(words.begin() + 1, words.end()));
    }
    kvr::cli::PrintError("unknown command " + words[0] + " (see kvr-508-cli --help)");
    return kvr::cli::kExitBadUsage;
}
