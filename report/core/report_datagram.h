#pragma once
// The IP address report as the report listener takes it: the protocol's
// codec (protocol/address_report.h) under the listener's names, and the row
// key of a gateway.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "protocol/address_report.h"

namespace kvr::report {

inline constexpr std::size_t kReportDatagramSize = proto::kAddressReportSize;
inline constexpr std::size_t kReportMacOffset = proto::address_report_offset::kMac;
inline constexpr std::size_t kReportIpOffset = proto::address_report_offset::kAddress;
inline constexpr std::size_t kReportNameOffset = proto::address_report_offset::kName;
inline constexpr std::size_t kReportNameSize = proto::kAddressReportNameSize;

using ReportDatagram = proto::AddressReport;

// Reads the fields at their fixed offsets (proto::DecodeAddressReport): bytes
// past the end of |bytes| read as zero, bytes past offset 75 are ignored. Total.
inline ReportDatagram DecodeReport(std::span<const std::uint8_t> bytes) {
    return proto::DecodeAddressReport(bytes);
}

// The MAC address as one number (first byte highest): equal exactly when the
// MAC texts are equal, so it serves as the row key.
std::uint64_t MacKey(const std::array<std::uint8_t, 6>& mac);

}  // namespace kvr::report
