#pragma once
// The value rules of the configuration pages that need no widgets: how typed
// numbers are read, and the repairs applied to stored values when a page is
// shown.

#include <optional>
#include <string>
#include <string_view>

#include "model/configuration.h"
#include "model/decimal_text.h"

namespace kvr {

// Replacement texts of the Ethernet page's five addresses.
inline constexpr std::string_view kReplacementIp = "192.168.0.11";
inline constexpr std::string_view kReplacementMask = "255.255.255.0";
inline constexpr std::string_view kReplacementGateway = "192.168.0.1";
inline constexpr std::string_view kReplacementDns = "0.0.0.0";

// True when a stored address text is kept as it is: without a dot it must be
// one to three characters; with dots every piece must have at most three
// characters and there may be at most four pieces. Digits and ranges are not
// looked at.
bool AddressTextKept(std::string_view text);

// Replaces |text| by |replacement| unless AddressTextKept(text).
void RepairAddressText(std::string& text, std::string_view replacement);

// The Ethernet page's repairs: a method other than 0 or 1 becomes 1 (DHCP);
// each address text that is not kept becomes its replacement.
void RepairEthernet(CEthernet& ethernet);

// The background page's repairs, done once when the page is created: a method
// or work mode other than 0 or 1 becomes 0, and the values of the work mode
// out of their ranges become the mode's replacement texts.
void RepairBackgroundParameters(CParameter& parameter);

// The three values of the background page, by the edit that shows them.
enum class BackgroundValue { kFirst, kSecond, kThird };

// The text that replaces |typed| in the edit of |value| under |workMode|
// (0 Modbus RTU, 1 custom protocol), or nullopt when the text is accepted.
std::optional<std::string_view> BackgroundValueReplacement(int workMode, BackgroundValue value,
                                                          std::string_view typed);

}  // namespace kvr
