#pragma once
// A configuration as the terminal shows it: the lines the *.inf writer makes
// of it (the same header rules as Save), as label/value pairs in UTF-8.
// Password values are masked: output may end up in logs.

#include <string>
#include <vector>

#include "cli/json_line.h"
#include "flow/configuration_mode.h"
#include "model/configuration.h"
#include "model/gateway_record.h"
#include "model/inf_writer.h"

namespace kvr::cli {

struct ConfigurationEntry {
    std::string label;  // without the TABs that follow it in the file
    std::string value;
};

inline constexpr const char* kMaskedPassword = "********";

// The file header the window's Save writes for |configuration| in |mode|:
// with |gateway| the record of the clicked row (both the selected row and the
// save source), or null without a gateway.
InfHeader FileHeader(const GatewayRecord* gateway, ConfigurationMode mode,
                     const CConfiguration& configuration);

// Entries of |configuration| written with |header|.
std::vector<ConfigurationEntry> ConfigurationEntries(const CConfiguration& configuration,
                                                     const InfHeader& header);

// "label<TAB>value" lines for a terminal (control characters escaped).
std::vector<std::string> EntryLines(const std::vector<ConfigurationEntry>& entries);

// {"mode":"user"|"background","entries":[{"label":..,"value":..},...]}
JsonObject ConfigurationJson(ConfigurationMode mode, const std::vector<ConfigurationEntry>& entries);

// "user" or "background".
const char* ModeName(ConfigurationMode mode);

}  // namespace kvr::cli
