#pragma once
// The program's command line on CLI11: a subcommand with its usage lines and
// help layout, the options several commands share, and the report of a
// command line the library refused.

#include <string>

#include <CLI/CLI.hpp>

namespace kvr::cli {

// Adds the subcommand |name| to |parent|. Its --help prints |usage| (the
// "usage: kvr-508-cli ..." lines), |description|, the options as CLI11 lists
// them and |footer|; the parent's list of commands shows |summary|.
CLI::App* AddCommand(CLI::App& parent, const std::string& name, const std::string& summary,
                     const std::string& usage, const std::string& description,
                     const std::string& footer = "");

// Makes |program| print its help as AddCommand's commands do.
void UseCommandHelpLayout(CLI::App& program, const std::string& usage, const std::string& description,
                          const std::string& footer);

// --mode user|background (checked by the library) into |mode|.
CLI::Option* AddModeOption(CLI::App& command, std::string& mode, const std::string& help);

// The words of the command being parsed when |program| stopped: "read",
// "inf new", or "" before any command.
std::string CommandPath(const CLI::App& program);

// What a refused command line ends in: help and the version go to standard
// output (exit status 0); anything else is a usage error on standard error
// (exit status 2) naming the command and its --help.
int ReportParseError(const CLI::App& program, const CLI::ParseError& error);

}  // namespace kvr::cli
