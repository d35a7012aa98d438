#pragma once
// Builds IP address report datagrams for the listener tests: the MAC at 36,
// the IPv4 address at 44, the name at 56, every other byte a filler that the
// listener must ignore.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kvr::report::testing {

inline std::vector<std::uint8_t> MakeReport(const std::array<std::uint8_t, 6>& mac,
                                            const std::array<std::uint8_t, 4>& ip,
                                            std::string_view name, std::size_t size = 76) {
    std::vector<std::uint8_t> bytes(76, 0xA5);
    for (std::size_t i = 0; i < 6; ++i) bytes[36 + i] = mac[i];
    for (std::size_t i = 0; i < 4; ++i) bytes[44 + i] = ip[i];
    for (std::size_t i = 0; i < 20; ++i) {
        bytes[56 + i] = i < name.size() ? static_cast<std::uint8_t>(name[i]) : 0;
    }
    bytes.resize(size, 0xA5);
    return bytes;
}

// A distinct MAC per number: 00-1a-2b-xx-xx-xx.
inline std::array<std::uint8_t, 6> MacOf(std::uint32_t n) {
    return {0x00, 0x1a, 0x2b, static_cast<std::uint8_t>(n >> 16), static_cast<std::uint8_t>(n >> 8),
            static_cast<std::uint8_t>(n)};
}

}  // namespace kvr::report::testing
