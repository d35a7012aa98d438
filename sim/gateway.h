#pragma once
// One simulated gateway: its TCP configuration service on its own address,
// its answer to discovery requests (sent by the shared responder), its
// IP-address reports, and the record of what it received.

#include <atomic>
#include <condition_variable>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "protocol/socket.h"
#include "sim/gateway_config.h"

namespace kvr::sim {

using Bytes = std::vector<std::uint8_t>;

class Gateway {
public:
    explicit Gateway(GatewayConfig config);
    ~Gateway();
    Gateway(const Gateway&) = delete;
    Gateway& operator=(const Gateway&) = delete;

    // Binds and listens (unless the fault is kRefuse), then starts the
    // service threads. False, with |error| filled, when the bind fails.
    bool Start(std::string* error);
    // Asks every thread to end without waiting (so many gateways end at once).
    void RequestStop();
    // Ends every thread and closes every socket; called by the destructor.
    void Stop();

    const GatewayConfig& config() const { return config_; }

    // The reply datagram to one discovery request, or nullopt when this
    // gateway does not answer it. Counts the request.
    std::optional<Bytes> AnswerDiscovery();

    // What the gateway holds and has seen; safe from any thread.
    Bytes UserBlock() const;
    Bytes BackgroundBlock() const;
    int RequestCount(std::uint32_t command) const;      // TCP frames received
    std::optional<Bytes> LastFrame(std::uint32_t command) const;  // whole frame
    std::vector<Bytes> Frames() const;                  // every TCP frame, in order
    int ConnectionCount() const { return connections_.load(); }
    // Connections accepted and not yet ended by either side.
    int OpenConnectionCount() const { return openConnections_.load(); }
    int DiscoveryRequestCount() const { return discoveryRequests_.load(); }
    int ResetCount() const { return resets_.load(); }
    int ReportsSent() const { return reportsSent_.load(); }

private:
    struct Session {
        bool userAuthenticated = false;
        bool backgroundAuthenticated = false;
    };
    struct Connection {
        std::thread thread;
        std::atomic<bool> done{false};
    };

    void AcceptLoop();
    void Serve(net::Socket connection);
    // The reply to one request frame; an empty reply sends nothing.
    Bytes Answer(const Bytes& frame, Session& session);
    // Sends |reply| as the fault mode says; false when the connection is to close.
    bool SendReply(net::Socket& connection, Bytes reply, std::uint32_t requestCommand);
    void ReportLoop();
    bool SleepUnlessStopped(std::chrono::milliseconds duration);

    GatewayConfig config_;
    mutable std::mutex mutex_;  // guards the blocks and the records below
    Bytes userBlock_;
    Bytes backgroundBlock_;
    std::map<std::uint32_t, int> requestCounts_;
    std::vector<Bytes> frames_;

    std::atomic<int> connections_{0};
    std::atomic<int> openConnections_{0};
    std::atomic<int> discoveryRequests_{0};
    std::atomic<int> resets_{0};
    std::atomic<int> reportsSent_{0};

    std::atomic<bool> stopping_{false};
    std::mutex stopMutex_;
    std::condition_variable stopSignal_;
    net::Socket listener_;
    std::thread acceptThread_;
    std::thread reportThread_;
    std::mutex connectionsMutex_;
    std::list<Connection> connectionThreads_;
};

}  // namespace kvr::sim
