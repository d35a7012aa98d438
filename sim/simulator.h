#pragma once
// The gateway simulator as a C++ library for tests, benchmarks and the
// kvr-gateway-sim program.
//
//   kvr::sim::GatewayConfig a;             // every setting; see gateway_config.h
//   a.address = 0x7F000002;                // 127.0.0.2: its TCP port 18801 listens here
//   a.userPassword = "secret";
//   kvr::sim::Simulator sim({a});          // starts it; stops it when destroyed
//   ASSERT_TRUE(sim.WaitReady());
//   ... run the utility's operation against 127.0.0.2 ...
//   EXPECT_EQ(sim.gateway(0).RequestCount(kvr::proto::READ_CMD_USER), 1);
//   auto frame = sim.gateway(0).LastFrame(kvr::proto::WRITE_CMD_USER);  // header + data
//   auto block = sim.gateway(0).UserBlock();  // 52 data bytes, as the next read returns them
//
// What each gateway does (TCP port 18801 on its own address; run inside the
// private network namespace, scripts/netns-run, so that 127.0.0.x and the
// broadcast stay on the machine):
//   password 0x27: 20-byte password; 7: "Korvatek" + 20-byte password. Answer
//     16 bytes: command, length 8 when right (or when the gateway has no
//     password for that mode), length 0 when wrong. An accepted password
//     authenticates that mode on this connection.
//   read 0x25 / 5: header (command, 52 / 156) + the stored block. Without the
//     mode's password on the connection when the gateway has one: a 16-byte
//     answer carrying the password command instead.
//   write 0x26 / 6: stores the data as the block (a later read returns it),
//     answers command + length 8. Refused (command 0) when remote
//     configuration is forbidden; password rule as for the read.
//   reset 10 with "Korvatek": answers 00 00 00 0A, length 8; counted.
//   Any other command: a 16-byte answer with command 0.
// Connections stay open for further frames until the peer closes them.
// Faults (GatewayConfig::fault, optionally only for faultCommand): see
// TcpFault. Discovery: every gateway answers each request on the shared UDP
// socket (0.0.0.0:18801) with its 68-byte reply (or discoveryReplyLength
// bytes), after discoveryDelay or a random 0-20 ms, skipping the first
// ignoreFirstRequests requests. IP-address reports: 76 bytes every
// reportPeriod to reportTarget:reportPort.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "protocol/frame.h"
#include "sim/discovery_responder.h"
#include "sim/gateway.h"
#include "sim/gateway_config.h"

namespace kvr::sim {

struct SimulatorOptions {
    std::uint16_t discoveryPort = proto::DEVICE_PORT;
    // For machines without a private network namespace: discovery listens on
    // 127.255.255.255 and on each gateway's own address instead of 0.0.0.0,
    // and answers only loopback senders.
    bool loopbackOnly = false;
    unsigned randomSeed = 1;
    // How often the discovery responders look for a stop request.
    std::chrono::milliseconds responderPollInterval{100};
};

class Simulator {
public:
    explicit Simulator(std::vector<GatewayConfig> gateways, SimulatorOptions options = {});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // True once every gateway listens and the discovery responder runs
    // (everything is started by the constructor; this reports whether it all
    // worked). On false, error() says what failed.
    bool WaitReady() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    std::size_t size() const { return gateways_.size(); }
    Gateway& gateway(std::size_t index) { return *gateways_.at(index); }
    const Gateway& gateway(std::size_t index) const { return *gateways_.at(index); }
    // Discovery requests the shared responder received.
    int DiscoveryRequestCount() const;

    // N plain gateways without passwords on |firstAddress| upward (127.0.0.2
    // unless said), named "KVR-GW-001" and so on, with MAC addresses made
    // from the low three bytes of their addresses.
    static std::vector<GatewayConfig> PlainGateways(int count,
                                                    std::uint32_t firstAddress = 0x7F000002u);

private:
    std::vector<std::unique_ptr<Gateway>> gateways_;
    std::vector<std::unique_ptr<DiscoveryResponder>> responders_;
    std::string error_;
};

}  // namespace kvr::sim
