#pragma once
// Text from gateways and files on its way to a terminal. Names come from the
// network and from files; a control character in one would reach the
// terminal as a command (an escape sequence retitles or clears it, a line end
// forges a table row). Such characters are shown escaped instead.

#include <string>
#include <string_view>

namespace kvr::cli {

// |utf8| with every control character written out: C0 controls, TAB and DEL
// as \xNN, C1 controls as \uNNNN, and bytes that are not UTF-8 as \xNN.
// Printable text, Chinese included, stays as it is.
std::string TerminalText(std::string_view utf8);

}  // namespace kvr::cli
