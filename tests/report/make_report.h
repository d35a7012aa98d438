#pragma once
// Builds IP address report datagrams for the listener tests with the
// protocol's encoder: the MAC, the IPv4 address and the name in their fields,
// every other byte a filler that the listener must ignore.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/address_report.h"

namespace kvr::report::testing {

inline std::vector<std::uint8_t> MakeReport(const std::array<std::uint8_t, 6>& mac,
                                            const std::array<std::uint8_t, 4>& ip,
                                            std::string_view name, std::size_t size = 76) {
    std::vector<std::uint8_t> bytes(proto::kAddressReportSize, 0xA5);
    proto::PutAddressReport({mac, ip, std::string(name)}, bytes);
    bytes.resize(size, 0xA5);
    return bytes;
}

// A distinct MAC per number: 00-1a-2b-xx-xx-xx.
inline std::array<std::uint8_t, 6> MacOf(std::uint32_t n) {
    return {0x00, 0x1a, 0x2b, static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8),
            static_cast<std::uint8_t>(n)};
}

}  // namespace kvr::report::testing
