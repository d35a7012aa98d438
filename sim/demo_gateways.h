#pragma once
// The four gateways of the demo: one plain, one with both passwords, one of
// another model, one that forbids remote configuration. All send IP-address
// reports to 127.0.0.1:16800, the report listener's default port.

#include <vector>

#include "sim/gateway_config.h"

namespace kvr::sim {

inline constexpr const char* kDemoUserPassword = "1234";
inline constexpr const char* kDemoBackgroundPassword = "5678";

std::vector<GatewayConfig> DemoGateways();

}  // namespace kvr::sim
