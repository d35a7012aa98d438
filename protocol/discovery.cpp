#include "protocol/discovery.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <thread>

#include "model/dotted_address.h"
#include "protocol/discovery_codec.h"
#include "protocol/search_adapters.h"

namespace kvr::proto {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// How often a wait looks at the stop flag.
constexpr auto kStopPollInterval = net::kStopCheckInterval;

// Waits until |socket| has a datagram, |quiet| has passed, or |stop| is set.
bool WaitForDatagram(const net::Socket& socket, std::chrono::milliseconds quiet,
                     const std::atomic<bool>& stop) {
    return socket.WaitReadable(quiet, [&stop] { return stop.load(); });
}

bool IsLoopback(std::uint32_t address) { return (address >> 24) == 127; }

// Whether a datagram from |source| answers a search sent to |searched|: it
// must come from that address. 0.0.0.0 is this machine itself, whose
// answers come from a loopback address.
bool IsFrom(std::uint32_t searched, std::uint32_t source) {
    return source == searched || (searched == net::kAnyAddress && IsLoopback(source));
}

}  // namespace

net::Endpoint BroadcastDestinationFor(const char* demoBroadcast) {
    net::Endpoint destination{net::kBroadcastAddress, DEVICE_PORT};
    if (demoBroadcast != nullptr) {
        const auto address = ParseDottedAddress(demoBroadcast);
        if (address && IsLoopback(*address)) destination.address = *address;
    }
    return destination;
}

net::Endpoint BroadcastDestination() { return BroadcastDestinationFor(std::getenv("KVR_DEMO_BROADCAST")); }

BroadcastSearch::BroadcastSearch(BroadcastSearchSettings settings) : settings_(settings) {}

bool BroadcastSearch::Open() {
    socket_ = net::Socket::Udp();
    if (!socket_) return false;
    // A larger receive buffer is welcome but not required.
    socket_.SetReceiveBufferSize(settings_.receiveBufferBytes);
    // The arrival adapter of each reply names its row's adapter.
    socket_.SetReceiveDestination(true);
    interfaces_ = net::ListNetworkInterfaces();
    sendAdapters_ = SearchAdapters(interfaces_, settings_.adapter);
    if ((!settings_.adapter.empty() && sendAdapters_.empty()) || !socket_.SetBroadcast(true) ||
        !socket_.SetReceiveTimeout(settings_.receiveTimeout) ||
        !socket_.Bind({net::kAnyAddress, settings_.localPort})) {
        socket_.Close();
        return false;
    }
    return true;
}

bool BroadcastSearch::SendRequest() {
    const auto request = BuildDiscoveryRequest();
    const long size = static_cast<long>(request.size());
    // Only the limited broadcast needs steering; any other destination (the
    // demo's loopback broadcast) is routed as it is.
    if (sendAdapters_.empty() || settings_.destination.address != net::kBroadcastAddress) {
        return socket_.SendTo(request, settings_.destination) == size;
    }
    bool sent = false;
    for (const net::NetworkInterface& adapter : sendAdapters_) {
        if (socket_.SendToVia(request, settings_.destination, adapter) == size) sent = true;
    }
    return sent;
}

void BroadcastSearch::Record(const DiscoveryReply& reply, unsigned interfaceIndex, int& position) {
    const auto adapter = AdapterOfReply(interfaces_, interfaceIndex, reply.address);
    if (!settings_.adapter.empty() && !sendAdapters_.empty() &&
        interfaceIndex != sendAdapters_.front().index) {
        return;  // not through the chosen adapter
    }
    GatewayRecord record = BuildDeviceRecord(reply, SearchForm::kBroadcast, position + 1);
    if (adapter) {
        record.adapter = adapter->name;
        record.adapterAddress = net::FormatAddress(adapter->address);
        record.outsideAdapterSubnet = adapter->outsideSubnet;
    }
    const bool heardElsewhere = std::any_of(devices_.begin(), devices_.end(), [&](const GatewayRecord& d) {
        return d.mac == record.mac && d.adapter != record.adapter;
    });
    if (heardElsewhere) return;
    ++position;
    devices_.push_back(std::move(record));
}

void BroadcastSearch::Run(const std::function<void(int progress)>& onProgress,
                          const std::atomic<bool>& stop) {
    if (!socket_) return;
    deadline_ = Clock::now() + settings_.overallBound;
    for (int tick = 1;
         tick <= settings_.maxRequests && !stop.load() && Clock::now() < deadline_; ++tick) {
        const auto tickStart = Clock::now();
        if (SendRequest()) {
            ++requestsSent_;
            progress_ = std::min(100, progress_ + settings_.progressStep);
            if (onProgress) onProgress(progress_);
            ReceiveReplies(stop);
            if (!devices_.empty()) return;
        }
        // The next tick comes one period after this one began.
        while (!stop.load() && Clock::now() - tickStart < settings_.tickPeriod &&
               Clock::now() < deadline_) {
            std::this_thread::sleep_for(std::min<Clock::duration>(
                settings_.tickPeriod - (Clock::now() - tickStart), kStopPollInterval));
        }
    }
}

void BroadcastSearch::ReceiveReplies(const std::atomic<bool>& stop) {
    int position = 0;
    std::array<std::uint8_t, kDiscoveryReplySize> buffer;
    // Replies that never pause would hold the tick open forever: the wait
    // for the next one never reaches past the search's overall bound.
    const auto quietOrDeadline = [&] {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline_ - Clock::now());
        return std::clamp(left, std::chrono::milliseconds(0), settings_.receiveTimeout);
    };
    while (WaitForDatagram(socket_, quietOrDeadline(), stop)) {
        // Cleared before every receive, so a short reply never shows bytes
        // that an earlier gateway's reply left behind.
        buffer.fill(0);
        unsigned arrival = 0;
        const long n = socket_.ReceiveFrom(buffer, nullptr, nullptr, &arrival);
        if (n <= 0) return;  // an error, an overlong datagram or an empty one
        const auto reply = ParseDiscoveryReply(
            std::span(buffer).first(static_cast<std::size_t>(n)), SearchForm::kBroadcast);
        if (!reply) continue;
        Record(*reply, arrival, position);
    }
}

// One search waiting for the datagram from |source|.
struct AtAddressSearcher::Waiter {
    std::uint32_t source = 0;
    bool arrived = false;
    std::vector<std::uint8_t> datagram;
};

AtAddressSearcher::AtAddressSearcher(AtAddressSettings settings) : settings_(settings) {}

AtAddressSearcher::~AtAddressSearcher() = default;

AtAddressResult AtAddressSearcher::Search(const std::string& address, DeviceList& devices) {
    if (address.empty()) return AtAddressResult::kNoAddress;
    // An address that does not parse is sent to as the all-ones address, the
    // value the standard parser returns for it.
    const std::uint32_t destination = ParseDottedAddress(address).value_or(net::kBroadcastAddress);
    Waiter waiter;
    waiter.source = destination;

    std::unique_lock<std::mutex> lock(mutex_);
    if (waiters_.empty()) {
        socket_ = net::Socket::Udp();
        if (!socket_ || !socket_.Bind({net::kAnyAddress, settings_.localPort})) {
            socket_.Close();
            return AtAddressResult::kSocketError;
        }
    }
    waiters_.push_back(&waiter);
    // The last search to leave closes the socket, so the port is free again.
    struct Leave {
        AtAddressSearcher& searcher;
        Waiter* waiter;
        ~Leave() {
            std::erase(searcher.waiters_, waiter);
            if (searcher.waiters_.empty()) searcher.socket_.Close();
        }
    } leave{*this, &waiter};

    const auto request = BuildDiscoveryRequest();
    if (socket_.SendTo(request, {destination, settings_.port}) != static_cast<long>(request.size())) {
        return AtAddressResult::kSocketError;
    }
    const auto deadline = Clock::now() + settings_.receiveTimeout;
    while (!waiter.arrived) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms) return AtAddressResult::kNoReply;
        if (receiving_) {
            arrived_.wait_for(lock, std::min<std::chrono::milliseconds>(left, kStopPollInterval));
            continue;
        }
        receiving_ = true;
        lock.unlock();
        ReceiveOne(std::min<std::chrono::milliseconds>(left, kStopPollInterval));
        lock.lock();
        receiving_ = false;
        arrived_.notify_all();
    }

    const auto reply = ParseDiscoveryReply(waiter.datagram, SearchForm::kAtAddress);
    if (!reply) return AtAddressResult::kNotAReply;
    devices.clear();
    devices.push_back(BuildDeviceRecord(*reply, SearchForm::kAtAddress, 1));
    return AtAddressResult::kFound;
}

// Reads at most one datagram (waiting at most |bound|) and hands it to the
// searches of the address it came from. Called by one search at a time,
// without the lock: only the waiters' list needs it.
void AtAddressSearcher::ReceiveOne(std::chrono::milliseconds bound) {
    if (!socket_.WaitReadable(bound)) return;
    std::array<std::uint8_t, kDiscoveryReplySize> buffer{};
    net::Endpoint from;
    const long n = socket_.ReceiveFrom(buffer, &from);
    if (n < 0) return;  // an error, or a datagram longer than any reply (dropped)
    const std::lock_guard<std::mutex> lock(mutex_);
    for (Waiter* waiter : waiters_) {
        if (waiter->arrived || !IsFrom(waiter->source, from.address)) continue;
        waiter->datagram.assign(buffer.begin(), buffer.begin() + n);
        waiter->arrived = true;
    }
}

AtAddressResult SearchAtAddress(const std::string& address, DeviceList& devices,
                                const AtAddressSettings& settings) {
    AtAddressSearcher searcher(settings);
    return searcher.Search(address, devices);
}

}  // namespace kvr::proto
