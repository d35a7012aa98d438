/*
 * Answers discovery requests for a set of gateways from one UDP socket and a single loop thread.
 * Start binds the socket and runs Loop, which alternates between sending due replies and waiting
 * for a datagram. Each accepted request goes to Answer, which asks each addressed gateway for its
 * reply and queues it in pending_ with a due time. SendDue sends the queued replies and re-queues
 * repeating ones. Stop sets the flag and joins, so pending_ and random_ are used by the loop
 * thread only.
 */
#include "sim/discovery_responder.h"

#include <algorithm>
#include <array>

#include "protocol/discovery_codec.h"

namespace kvr::sim {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The upper bound both for the random delay and for a configured fixed delay.
constexpr auto kMaxRandomDelay = 20ms;

bool IsLoopback(std::uint32_t address) { return (address >> 24) == 127; }

}  // namespace

DiscoveryResponder::DiscoveryResponder(std::vector<Gateway*> gateways, std::uint32_t bindAddress,
                                       std::uint16_t port, bool loopbackOnly, unsigned seed,
                                       std::chrono::milliseconds pollInterval)
    : gateways_(std::move(gateways)),
      bindAddress_(bindAddress),
      port_(port),
      loopbackOnly_(loopbackOnly),
      pollInterval_(pollInterval),
      random_(seed) {}

DiscoveryResponder::~DiscoveryResponder() { Stop(); }

bool DiscoveryResponder::Start(std::string* error) {
    socket_ = net::Socket::Udp();
    socket_.SetReceiveBufferSize(1 << 20);
    // The receive-destination option is what lets ReceiveFrom report the datagram's destination,
    // used by the filter in Loop and by the one-gateway check in Answer.
    if (!socket_.SetReuseAddress(true) || !socket_.SetBroadcast(true) ||
        !socket_.SetReceiveDestination(true) || !socket_.Bind({bindAddress_, port_})) {
        if (error != nullptr) {
            *error = "cannot bind UDP " + net::FormatAddress(bindAddress_) + ":" +
                     std::to_string(port_);
        }
        socket_.Close();
        return false;
    }
    // The thread starts only after a successful bind, so a failed Start leaves nothing for Stop to
    // join.
    thread_ = std::thread([this] { Loop(); });
    return true;
}

void DiscoveryResponder::Stop() {
    // Also reached from the destructor. Loop waits at most pollInterval at a time, so it sees the
    // flag within about one interval, and then the join returns.
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    socket_.Close();
}

void DiscoveryResponder::Loop() {
    std::array<std::uint8_t, 512> buffer;
    while (!stopping_.load()) {
        SendDue();
        // Waits no longer than pollInterval, and less when a reply is due sooner: with a reply due
        // in 7 ms and a 100 ms poll, it waits 7 ms; an overdue one gives 0 ms.
        auto wait = pollInterval_;
        if (!pending_.empty()) {
            const auto next = std::min_element(pending_.begin(), pending_.end(), [](const Scheduled& a, const Scheduled& b) {
                                  return a.at < b.at;
                              })->at;
            wait = std::clamp(std::chrono::duration_cast<std::chrono::milliseconds>(next - Clock::now()), 0ms,
                              pollInterval_);
        }
        // On timeout the loop goes round again, sending due replies and checking the stop flag.
        if (!socket_.WaitReadable(wait)) continue;
        net::Endpoint sender;
        std::uint32_t destination = 0;
        const long n = socket_.ReceiveFrom(buffer, &sender, &destination);
        if (n < 0) continue;
        // Anything that is not a discovery request is dropped without being counted.
        if (!proto::IsDiscoveryRequest(std::span(buffer).first(static_cast<std::size_t>(n)))) continue;
        if (loopbackOnly_ && !IsLoopback(sender.address)) continue;
        // A socket bound to one address takes only what was sent to it; some
        // systems (Wine among them) widen a bind to a broadcast address.
        if (bindAddress_ != net::kAnyAddress && destination != 0 && destination != bindAddress_) {
            continue;
        }
        ++requests_;
        Answer(sender, destination);
    }
}

void DiscoveryResponder::Answer(const net::Endpoint& sender, std::uint32_t destination) {
    const auto now = Clock::now();
    // One distribution, 0 to 20 ms inclusive, serves every gateway answering this request.
    std::uniform_int_distribution<int> randomDelay(0, static_cast<int>(kMaxRandomDelay.count()));
    // A request sent to one gateway's own address is answered by that gateway
    // alone, as on a real network; a broadcast by every gateway.
    const bool toOneGateway = std::any_of(gateways_.begin(), gateways_.end(), [&](Gateway* g) {
        return g->config().address == destination;
    });
    for (Gateway* gateway : gateways_) {
        if (toOneGateway && gateway->config().address != destination) continue;
        auto datagram = gateway->AnswerDiscovery();
        // A gateway gives no reply while it is ignoring its first requests or has discovery
        // answering turned off.
        if (!datagram) continue;
        const GatewayConfig& config = gateway->config();
        const auto delay = config.randomDiscoveryDelay
                               ? std::chrono::milliseconds(randomDelay(random_))
                               : std::min(config.discoveryDelay, kMaxRandomDelay);
        // discoveryReplyFrom, when set, replaces the gateway's own address as the reply's source.
        const std::uint32_t from = config.discoveryReplyFrom != 0 ? config.discoveryReplyFrom : config.address;
        pending_.push_back({now + delay, std::move(*datagram), sender, from, config.discoveryRepeat});
    }
    // Replies with zero delay leave now instead of waiting for the next loop turn.
    SendDue();
}

void DiscoveryResponder::SendDue() {
    // Stable order: replies due at the same time leave in gateway order.
    std::stable_sort(pending_.begin(), pending_.end(),
                     [](const Scheduled& a, const Scheduled& b) { return a.at < b.at; });
    const auto now = Clock::now();
    std::vector<Scheduled> again;
    auto due = pending_.begin();
    // After the sort, the due replies form a prefix. Each is sent and, if it repeats, rescheduled
    // at now plus its repeat. The copies are appended only after the erase, so none is sent twice
    // in one pass.
    for (; due != pending_.end() && due->at <= now; ++due) {
        Send(*due);
        if (due->repeat > 0ms) {
            Scheduled next = std::move(*due);
            next.at = now + next.repeat;
            again.push_back(std::move(next));
        }
    }
    pending_.erase(pending_.begin(), due);
    for (Scheduled& next : again) pending_.push_back(std::move(next));
}

void DiscoveryResponder::Send(const Scheduled& reply) {
    // From the gateway's address when the system has it; from the shared
    // socket otherwise.
    net::Socket own = net::Socket::Udp();
    // A new socket per reply, bound to the source address with port 0. If that bind fails, the
    // shared socket sends the reply from its own address.
    if (own && own.Bind({reply.from, 0})) {
        own.SendTo(reply.datagram, reply.to);
        return;
    }
    socket_.SendTo(reply.datagram, reply.to);
}

}  // namespace kvr::sim
