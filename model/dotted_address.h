#pragma once
// The dotted-address rule of the records and the configuration file: a text
// is an IPv4 address when the classic inet_addr conversion accepts it. This
// is a self-contained copy of that conversion, so the model needs no socket
// headers.

#include <cstdint>
#include <optional>
#include <string_view>

namespace kvr {

// Parses |text| as inet_addr does:
// - one to four parts joined by '.'; every part starts with a digit and is
//   read like strtoul with base 0: "0x"/"0X" introduces hex, a leading "0"
//   octal, anything else decimal;
// - every part but the last is at most 255; the last fills the bytes left:
//   at most 0xFFFFFFFF for one part, 0xFFFFFF for two, 0xFFFF for three and
//   0xFF for four;
// - the text may end after the last part (a zero byte ends it too), or
//   continue with white space and anything after it;
// - the all-ones result (255.255.255.255 and its spellings) is inet_addr's
//   error value and does not parse either.
// Gives the address in host order, or nullopt.
std::optional<std::uint32_t> ParseDottedAddress(std::string_view text);

inline bool IsDottedAddress(std::string_view text) {
    return ParseDottedAddress(text).has_value();
}

}  // namespace kvr
