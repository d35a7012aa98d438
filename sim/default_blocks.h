#pragma once
// The configuration blocks a simulated gateway starts with, built from its
// settings: static address 192.168.0.<last octet of its loopback address>,
// mask 255.255.255.0, gateway and DNS 192.168.0.1, its passwords and name,
// PC configuration, Modbus RTU work mode (1000 ms, 50 ms), and its report
// settings (period in whole seconds). The settings become a configuration
// record that the protocol's block codec writes, exactly as the utility
// writes a block. Data only, without the frame header.

#include <cstdint>
#include <vector>

#include "model/configuration.h"
#include "protocol/address_report.h"
#include "sim/gateway_config.h"

namespace kvr::sim {

// The configuration a gateway with |config| holds before anything is written.
void FillDefaultConfiguration(const GatewayConfig& config, CConfiguration& configuration);

std::vector<std::uint8_t> DefaultUserBlock(const GatewayConfig& config);
std::vector<std::uint8_t> DefaultBackgroundBlock(const GatewayConfig& config);

// The IP-address report of the gateway: its MAC, its address and its name.
proto::AddressReport AddressReportOf(const GatewayConfig& config);

}  // namespace kvr::sim
