#pragma once
// The commands of kvr-508-cli, one file each. Each adds its subcommand and
// options to the program's command line and returns what runs it once the
// words are parsed; a new command is one more file and one more line in
// main.cpp's list.

#include <functional>

#include <CLI/CLI.hpp>

#include "protocol/tcp_exchange.h"

namespace kvr::cli {

// What every command gets from the program's own options, filled in after
// the command line was parsed and before the command runs.
struct CommandContext {
    // The bounds of every TCP exchange (the gateway's standard ones), and
    // the frame trace of --trace when it is on.
    proto::ExchangeSettings exchange;
};

// Runs the parsed command; returns the exit status.
using CommandRunner = std::function<int()>;

// Adds one command to |program|. |context| outlives the runner.
using CommandAdder = CommandRunner (*)(CLI::App& program, const CommandContext& context);

CommandRunner AddDiscoverCommand(CLI::App& program, const CommandContext& context);
CommandRunner AddReadCommand(CLI::App& program, const CommandContext& context);
CommandRunner AddWriteCommand(CLI::App& program, const CommandContext& context);
CommandRunner AddDiffCommand(CLI::App& program, const CommandContext& context);
CommandRunner AddResetCommand(CLI::App& program, const CommandContext& context);
CommandRunner AddListenCommand(CLI::App& program, const CommandContext& context);
CommandRunner AddInfCommand(CLI::App& program, const CommandContext& context);

}  // namespace kvr::cli
