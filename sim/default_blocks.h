#pragma once
// The configuration blocks a simulated gateway starts with, built from its
// settings: static address 192.168.0.<last octet of its loopback address>,
// mask 255.255.255.0, gateway and DNS 192.168.0.1, its passwords and name,
// PC configuration, Modbus RTU work mode (1000 ms, 50 ms), and its report
// settings (period in whole seconds). Data only, without the frame header.

#include <cstdint>
#include <vector>

#include "sim/gateway_config.h"

namespace kvr::sim {

inline constexpr std::size_t kUserBlockSize = 52;
inline constexpr std::size_t kBackgroundBlockSize = 156;

std::vector<std::uint8_t> DefaultUserBlock(const GatewayConfig& config);
std::vector<std::uint8_t> DefaultBackgroundBlock(const GatewayConfig& config);

// The 76-byte IP-address report: MAC at 36, address at 44, name at 56.
std::vector<std::uint8_t> BuildAddressReport(const GatewayConfig& config);

}  // namespace kvr::sim
