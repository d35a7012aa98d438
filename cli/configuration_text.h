#pragma once
// The working configuration as the terminal shows it: the lines the *.inf
// writer makes of it (the same header rules as Save), as label/value pairs in
// UTF-8. Password values are masked: output may end up in logs.

#include <string>
#include <vector>

#include "flow/app_state.h"

namespace kvr::cli {

struct ConfigurationEntry {
    std::string label;  // without the TABs that follow it in the file
    std::string value;
};

inline constexpr const char* kMaskedPassword = "********";

// Entries of the state's working configuration (defaults when there is none).
std::vector<ConfigurationEntry> ConfigurationEntries(AppState& state);

// "label<TAB>value" lines.
std::vector<std::string> EntryLines(const std::vector<ConfigurationEntry>& entries);

// {"mode":"user"|"background","entries":[{"label":..,"value":..},...]}
std::string ConfigurationJson(int mode, const std::vector<ConfigurationEntry>& entries);

// "user" or "background".
const char* ModeName(int mode);

}  // namespace kvr::cli
