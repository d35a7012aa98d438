#include "sim/demo_gateways.h"

#include "res/gbk.h"

namespace kvr::sim {

std::vector<GatewayConfig> DemoGateways() {
    using namespace std::chrono_literals;
    auto gateway = [](std::uint8_t host, const char* nameUtf8) {
        GatewayConfig config;
        config.address = 0x7F000000u | host;
        config.name = Utf8ToGbk(nameUtf8);
        config.mac = {0x00, 0x1c, 0x50, 0xde, 0x00, host};
        config.reportTarget = 0x7F000001u;
        config.reportPort = 16800;
        config.reportPeriod = 5s;
        // The host number doubles as the delay in ms (2 to 5), so replies arrive in address order.
        config.discoveryDelay = std::chrono::milliseconds(host);  // rows in a stable order
        return config;
    };
    GatewayConfig plain = gateway(2, "演示网关-1");
    GatewayConfig locked = gateway(3, "演示网关-密码");
    locked.userPassword = kDemoUserPassword;
    locked.backgroundPassword = kDemoBackgroundPassword;
    GatewayConfig other = gateway(4, "OtherModel");
    other.modelCode = 0x012345;
    other.firmwareMajor = 2;
    other.firmwareMinor = 0;
    GatewayConfig forbidden = gateway(5, "演示网关-禁止");
    forbidden.remotePermission = 0;
    return {plain, locked, other, forbidden};
}

}  // namespace kvr::sim
