#pragma once
// The two searches for gateways: the broadcast search, which sends up to five
// requests in 300 ms ticks and collects every reply of a tick, and the search
// at one address. Both block; the window runs them off its own thread and
// learns of progress through a callback. No user interface in here.

#include <atomic>
#include <condition_variable>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "model/gateway_record.h"
#include "protocol/discovery_codec.h"
#include "protocol/frame.h"
#include "protocol/socket.h"

namespace kvr::proto {

// UDP port the utility sends from and receives the replies on.
inline constexpr std::uint16_t kDiscoveryLocalPort = 10002;

struct BroadcastSearchSettings {
    net::Endpoint destination{net::kBroadcastAddress, DEVICE_PORT};
    std::uint16_t localPort = kDiscoveryLocalPort;
    std::chrono::milliseconds tickPeriod{300};
    std::chrono::milliseconds receiveTimeout{350};  // quiet time that ends a tick
    int maxRequests = 5;
    int progressStep = 20;  // of 100, once per request sent
    // Enough room for a thousand replies arriving at once.
    int receiveBufferBytes = 4 * 1024 * 1024;
    // The longest a whole search takes, even while replies keep arriving less
    // than receiveTimeout apart (a search that finds nothing ends after about
    // 1.8 s, five quiet ticks).
    std::chrono::milliseconds overallBound{5000};
    // The adapter to search through, by name or address; empty: every
    // adapter (see protocol/search_adapters.h).
    std::string adapter;
};

// Where a broadcast search sends its requests: the limited broadcast,
// except when the demo runs without a private network namespace and names a
// loopback broadcast address (such as 127.255.255.255) in the environment
// variable KVR_DEMO_BROADCAST. Only loopback addresses are taken, so nothing
// can be aimed off the machine.
net::Endpoint BroadcastDestination();
// The same for a given value of that variable (nullptr: not set).
net::Endpoint BroadcastDestinationFor(const char* demoBroadcast);

// One broadcast search. Open() prepares the socket; Run() does the ticks.
class BroadcastSearch {
public:
    explicit BroadcastSearch(BroadcastSearchSettings settings = {});

    // Creates the socket, allows broadcast, sets the receive time-out and
    // binds the local port, and looks up the adapters to send out of. False
    // when any of these fails or the chosen adapter is not there (nothing is
    // sent).
    bool Open();

    // Sends a request every tick, at most maxRequests times (a limited
    // broadcast goes out of every search adapter at once; with none, as in a
    // namespace with only loopback, it is sent once as routed), and receives the
    // replies of each tick until the line stays quiet for receiveTimeout; ends
    // after the first tick that found a gateway, and in any case once
    // overallBound has passed (keeping what was found). |onProgress| gets the
    // progress (0..100) after each request sent, on the calling thread.
    // Setting |stop| ends the search within about 50 ms, keeping what was
    // found. The records arrive in devices() in arrival order, each naming
    // the adapter its reply came through; a gateway (MAC address) heard
    // through a second adapter keeps its first row.
    void Run(const std::function<void(int progress)>& onProgress,
             const std::atomic<bool>& stop);

    DeviceList& devices() { return devices_; }
    int requestsSent() const { return requestsSent_; }
    int progress() const { return progress_; }

private:
    // Receives the replies of one tick; false when |stop| cut it short.
    void ReceiveReplies(const std::atomic<bool>& stop);

    // Sends the request of one tick; true when at least one copy went out.
    bool SendRequest();
    // Records the reply that came in through |interfaceIndex|, unless it is
    // from a gateway already listed through another adapter.
    void Record(const DiscoveryReply& reply, unsigned interfaceIndex, int& position);

    BroadcastSearchSettings settings_;
    std::chrono::steady_clock::time_point deadline_;  // start plus overallBound
    net::Socket socket_;
    std::vector<net::NetworkInterface> interfaces_;   // every adapter address
    std::vector<net::NetworkInterface> sendAdapters_;  // one per adapter sent out of
    DeviceList devices_;
    int requestsSent_ = 0;
    int progress_ = 0;
};

enum class AtAddressResult {
    kFound,        // one record in the device list
    kNoAddress,    // the address text was empty: nothing sent
    kSocketError,  // socket, option or bind failed, or the send failed
    kNoReply,      // nothing came within the time-out
    kNotAReply,    // a datagram came that does not start with command 3
};

struct AtAddressSettings {
    std::uint16_t port = DEVICE_PORT;
    std::uint16_t localPort = kDiscoveryLocalPort;
    std::chrono::milliseconds receiveTimeout{2000};
};

// Searches at single addresses, any number of them at once from several
// threads. Gateways answer to the utility's discovery port, which only one
// socket can hold: the searches running at the same time share one socket
// (opened by the first, closed by the last), and each reply goes to the
// searches of the address it came from. A datagram from any other address
// is no answer, whatever the record in it says (a search at 0.0.0.0, this
// machine, takes its answer from a loopback address).
class AtAddressSearcher {
public:
    explicit AtAddressSearcher(AtAddressSettings settings = {});
    ~AtAddressSearcher();
    AtAddressSearcher(const AtAddressSearcher&) = delete;
    AtAddressSearcher& operator=(const AtAddressSearcher&) = delete;

    // Asks the gateway at the dotted |address| once and waits at most
    // receiveTimeout for a datagram from that address. On kFound, |devices|
    // holds exactly the one record built from the reply; otherwise |devices|
    // is left as it was. Safe to call from several threads at once.
    AtAddressResult Search(const std::string& address, DeviceList& devices);

private:
    struct Waiter;
    void ReceiveOne(std::chrono::milliseconds bound);

    AtAddressSettings settings_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    net::Socket socket_;
    std::vector<Waiter*> waiters_;
    bool receiving_ = false;  // one search at a time reads the socket for all
};

// One search at |address| on a socket of its own (see AtAddressSearcher).
AtAddressResult SearchAtAddress(const std::string& address, DeviceList& devices,
                                const AtAddressSettings& settings = {});

}  // namespace kvr::proto
