#pragma once
// The IP-address report a gateway sends on its own: a UDP datagram of 76
// bytes with its MAC address, IPv4 address and name at fixed offsets. No
// header, magic value or length is checked; any datagram counts as a report.
// Pure functions, both ways: the gateway encodes, the report listener decodes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kvr::proto {

inline constexpr std::size_t kAddressReportSize = 76;
inline constexpr std::size_t kAddressReportNameSize = 20;

// Offsets of the report's fields; every other byte carries nothing.
namespace address_report_offset {
inline constexpr std::size_t kMac = 36;
inline constexpr std::size_t kAddress = 44;  // four bytes, first octet first
inline constexpr std::size_t kName = 56;     // zero-padded GBK text
}  // namespace address_report_offset

struct AddressReport {
    std::array<std::uint8_t, 6> mac{};
    std::array<std::uint8_t, 4> ip{};  // first octet first
    std::string name;                  // GBK bytes, at most 20, no zero byte
    friend bool operator==(const AddressReport&, const AddressReport&) = default;
};

// Reads the fields at their fixed offsets. Bytes past the end of |bytes| read
// as zero (a short datagram), bytes past the 76th are ignored; the name ends
// at its first zero byte or after 20 bytes. Total.
AddressReport DecodeAddressReport(std::span<const std::uint8_t> bytes);

// Writes the fields of |report| into |datagram| at their offsets, the name
// cut at 20 bytes and padded with zero bytes; every other byte of |datagram|
// is left as it is, and nothing is written past its end.
void PutAddressReport(const AddressReport& report, std::span<std::uint8_t> datagram);

// The 76 bytes a gateway sends: the fields and zeros everywhere else.
std::array<std::uint8_t, kAddressReportSize> EncodeAddressReport(const AddressReport& report);

}  // namespace kvr::proto
