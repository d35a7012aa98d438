#pragma once
// The discovery side of all simulated gateways: one UDP socket on port 18801
// shared by every gateway. Each discovery request is answered by every
// gateway that answers it, each after its own delay, to the request's sender,
// from the gateway's own address as a real gateway's reply comes.

#include <atomic>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "protocol/socket.h"
#include "sim/gateway.h"

namespace kvr::sim {

class DiscoveryResponder {
public:
    // |bindAddress| 0 listens on every address (for broadcasts); a loopback
    // broadcast address such as 127.255.255.255 hears only broadcasts there.
    // With |loopbackOnly| only senders in 127.0.0.0/8 are answered.
    // |pollInterval|: how often the receive loop looks for a stop request.
    DiscoveryResponder(std::vector<Gateway*> gateways, std::uint32_t bindAddress,
                       std::uint16_t port, bool loopbackOnly, unsigned seed,
                       std::chrono::milliseconds pollInterval = std::chrono::milliseconds(100));
    ~DiscoveryResponder();
    DiscoveryResponder(const DiscoveryResponder&) = delete;
    DiscoveryResponder& operator=(const DiscoveryResponder&) = delete;

    bool Start(std::string* error);
    void Stop();
    int RequestCount() const { return requests_.load(); }

private:
    // A reply waiting for its time; repeated ones go back in the queue.
    struct Scheduled {
        std::chrono::steady_clock::time_point at;
        Bytes datagram;
        net::Endpoint to;
        std::uint32_t from = 0;  // source address; 0: the responder's socket
        std::chrono::milliseconds repeat{0};
    };

    void Loop();
    void Answer(const net::Endpoint& sender, std::uint32_t destination);
    void SendDue();
    void Send(const Scheduled& reply);

    std::vector<Gateway*> gateways_;
    std::uint32_t bindAddress_;
    std::uint16_t port_;
    bool loopbackOnly_;
    std::chrono::milliseconds pollInterval_;
    std::mt19937 random_;
    net::Socket socket_;
    std::vector<Scheduled> pending_;  // used by the loop thread only
    std::thread thread_;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
};

}  // namespace kvr::sim
