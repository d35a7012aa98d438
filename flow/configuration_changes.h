#pragma once
// The comparison behind the preview of a write: what a gateway holds now
// against what a write would leave it holding, field by field in the order of
// the sheet's pages (Ethernet, passwords, IP-address report, and the
// background parameters in background mode). Each difference carries the
// field's label and both values as the sheet shows them: UTF-8 in the
// interface language, addresses dotted, choices by their displayed text,
// names converted from GBK for display only. A password is only said to
// change; its text never leaves the configuration.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "flow/configuration_mode.h"
#include "model/configuration.h"
#include "res/text_table.h"

namespace kvr {

struct ConfigurationChange {
    std::string_view key;  // stable name for scripts, e.g. "ethernet.ip", "passwords.user"
    TextId page = 0;       // title of the sheet page that shows the field
    TextId label = 0;      // the field's label on that page
    // The values as the sheet shows them; nullopt where the field is not in
    // use (a report switched off, a value of the other work mode). Both are
    // nullopt for a password.
    std::optional<std::string> now;
    std::optional<std::string> toWrite;
    bool masked = false;  // a password: it changes, nothing more is said
};

using ConfigurationChanges = std::vector<ConfigurationChange>;

// The differences between what the gateway holds (|now|, as a read of |mode|
// gave it) and what a write of |toWrite| in |mode| leaves on it. Both sides
// are taken as the write's block carries them (ConfigurationAsWritten), so a
// field the write leaves out, or a text that becomes the same bytes, is no
// difference. Empty when the write would change nothing.
ConfigurationChanges CompareConfigurations(const CConfiguration& now,
                                           const CConfiguration& toWrite,
                                           ConfigurationMode mode);

// |configuration| as a gateway holds it after a write of |mode|: the write's
// block read back as a read fills a fresh configuration.
void ConfigurationAsWritten(const CConfiguration& configuration, ConfigurationMode mode,
                            CConfiguration& written);

// The texts shown for a change, in the interface language: the page title,
// the label without its trailing colon, and each value ("（未使用）" for a
// field not in use, "已更改" in the to-be-written column of a password and
// nothing in its current column).
std::string ChangePageText(const ConfigurationChange& change);
std::string ChangeLabelText(const ConfigurationChange& change);
std::string ChangeNowText(const ConfigurationChange& change);
std::string ChangeToWriteText(const ConfigurationChange& change);

}  // namespace kvr
