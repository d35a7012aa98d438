#pragma once
// Dotted IPv4 address texts, both ways, in one place:
// - the rule of the records and the configuration file: a text is an IPv4
//   address when the classic inet_addr conversion accepts it (a
//   self-contained copy of that conversion, so the model needs no socket
//   headers);
// - the four bytes a configuration block stores for a text;
// - the "a.b.c.d" text of an address, as every list, file and block shows it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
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

// Four bytes of a dotted text, first octet first, as a configuration block
// stores it: the text is split at the dots into at most four parts, each read
// like AtoiValue and kept to its low byte; missing parts are zero. Total.
std::array<std::uint8_t, 4> DottedBytes(std::string_view text);

// "a.b.c.d" in decimal without leading zeros, first octet first.
std::string FormatDottedBytes(const std::array<std::uint8_t, 4>& octets);

// The same for a host-order address (the first octet in the high byte).
std::string FormatDottedAddress(std::uint32_t address);

}  // namespace kvr
