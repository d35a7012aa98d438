/*
 * Owns one Gateway per configuration and the discovery responders that answer for them. The
 * constructor starts the gateways first, then the responders, and stops at the first failure,
 * leaving its message in error_. Destruction stops responders before gateways.
 */
#include "sim/simulator.h"

#include <cstdio>

namespace kvr::sim {

namespace {
// Used only when loopbackOnly is set.
constexpr std::uint32_t kLoopbackBroadcast = 0x7FFFFFFFu;  // 127.255.255.255
}

Simulator::Simulator(std::vector<GatewayConfig> gateways, SimulatorOptions options) {
    std::vector<Gateway*> all;
    for (GatewayConfig& config : gateways) {
        gateways_.push_back(std::make_unique<Gateway>(std::move(config)));
        all.push_back(gateways_.back().get());
    }
    for (auto& gateway : gateways_) {
        // The first failure fills error_ and returns. Later gateways stay unstarted and no
        // responder is created, so WaitReady() is false.
        if (!gateway->Start(&error_)) return;
    }
    // One responder on the loopback broadcast for all gateways, plus one per gateway on that
    // gateway's own address; three gateways give four responders.
    if (options.loopbackOnly) {
        responders_.push_back(std::make_unique<DiscoveryResponder>(
            all, kLoopbackBroadcast, options.discoveryPort, true, options.randomSeed,
            options.responderPollInterval));
        for (Gateway* gateway : all) {
            responders_.push_back(std::make_unique<DiscoveryResponder>(
                std::vector<Gateway*>{gateway}, gateway->config().address, options.discoveryPort,
                true, options.randomSeed, options.responderPollInterval));
        }
    } else {
        // Address 0 listens on every address and answers for all gateways.
        responders_.push_back(std::make_unique<DiscoveryResponder>(
            all, 0, options.discoveryPort, false, options.randomSeed,
            options.responderPollInterval));
    }
    for (auto& responder : responders_) {
        if (!responder->Start(&error_)) return;
    }
}

Simulator::~Simulator() {
    for (auto& responder : responders_) responder->Stop();
    // Asking all gateways first lets their threads wind down together, so the Stop calls below
    // wait about one poll interval in total rather than one per gateway.
    for (auto& gateway : gateways_) gateway->RequestStop();
    for (auto& gateway : gateways_) gateway->Stop();
}

int Simulator::DiscoveryRequestCount() const {
    int count = 0;
    for (const auto& responder : responders_) count += responder->RequestCount();
    return count;
}

std::vector<GatewayConfig> Simulator::PlainGateways(int count, std::uint32_t firstAddress) {
    std::vector<GatewayConfig> configs;
    for (int i = 0; i < count; ++i) {
        GatewayConfig config;
        config.address = firstAddress + static_cast<std::uint32_t>(i);
        const std::uint32_t host = config.address & 0xFFFFFFu;
        char name[24];
        // i = 6 gives "KVR-GW-007". Counts past 999 take four digits, which still fit.
        std::snprintf(name, sizeof name, "KVR-GW-%03d", i + 1);
        config.name = name;
        config.mac = {0x00, 0x1c, 0x50, static_cast<std::uint8_t>(host >> 16),
                      static_cast<std::uint8_t>(host >> 8), static_cast<std::uint8_t>(host)};
        configs.push_back(std::move(config));
    }
    return configs;
}

}  // namespace kvr::sim
