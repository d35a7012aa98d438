#pragma once
// The IP address report a gateway sends on its own: a UDP datagram of at most
// 76 bytes with its MAC address, IPv4 address and name at fixed offsets. No
// header, magic value or length is checked; any datagram counts as a report.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace kvr::report {

inline constexpr std::size_t kReportDatagramSize = 76;
inline constexpr std::size_t kReportMacOffset = 36;
inline constexpr std::size_t kReportIpOffset = 44;
inline constexpr std::size_t kReportNameOffset = 56;
inline constexpr std::size_t kReportNameSize = 20;

struct ReportDatagram {
    std::array<std::uint8_t, 6> mac{};
    std::array<std::uint8_t, 4> ip{};  // first octet first
    std::string name;                  // GBK bytes, cut at the first zero byte
    friend bool operator==(const ReportDatagram&, const ReportDatagram&) = default;
};

// Reads the fields at their fixed offsets. Bytes past the end of |bytes| read
// as zero (a short datagram), bytes past offset 75 are ignored. Total.
ReportDatagram DecodeReport(std::span<const std::uint8_t> bytes);

// The MAC address as one number (first byte highest): equal exactly when the
// MAC texts are equal, so it serves as the row key.
std::uint64_t MacKey(const std::array<std::uint8_t, 6>& mac);

}  // namespace kvr::report
