#pragma once
// The password of --password-stdin: the first line of standard input (UTF-8,
// without its line end), never taken from the command line and never
// printed. On a terminal the typing is not echoed.

#include <optional>
#include <string>

namespace kvr::cli {

// The password as GBK bytes, at most 20 of them, as the prompt of the window
// takes it; nullopt with |error| set when there is no line, it is too long
// (at most a few dozen bytes are read to find out) or it holds a character
// GBK cannot encode.
std::optional<std::string> ReadPasswordFromStdin(std::string& error);

}  // namespace kvr::cli
