// kvr-bench-discovery: how many of N simulated gateways one broadcast search
// lists, and how long it takes. Run it inside scripts/netns-run.
//   n=200 found=200 wall_ms=412
// Two rounds: every gateway answering at once, then each after a random delay
// of at most 20 ms as real devices do. Last, 1000 gateways behind veth links
// (built inside the private namespace only): all behind one link, then 250
// behind each of four, where the request goes out of every adapter at once.
//   links=4 n=1000 found=1000 wall_ms=355
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "net/support/link_topology.h"
#include "protocol/discovery.h"
#include "sim/simulator.h"

namespace {

// One broadcast search with |n| gateways spread evenly over |links| links.
// The gateways use loopback addresses inside their link's namespace; their
// MAC addresses differ from link to link.
bool SearchOverLinks(int links, int n) {
    using Clock = std::chrono::steady_clock;
    kvr::testing_net::LinkTopology topology(links);
    if (!topology.ok()) {
        std::fprintf(stderr, "links: %s\n", topology.error().c_str());
        return false;
    }
    std::vector<std::unique_ptr<kvr::sim::Simulator>> simulators;
    for (int link = 0; link < links; ++link) {
        auto configs = kvr::sim::Simulator::PlainGateways(n / links);
        for (auto& config : configs) config.mac[2] = static_cast<std::uint8_t>(0x60 + link);
        simulators.push_back(topology.StartSimulator(link, std::move(configs)));
        if (!simulators.back()->WaitReady()) {
            std::fprintf(stderr, "simulator: %s\n", simulators.back()->error().c_str());
            return false;
        }
    }
    kvr::proto::BroadcastSearch search;
    if (!search.Open()) return false;
    std::atomic<bool> stop{false};
    const auto start = Clock::now();
    search.Run(nullptr, stop);
    const auto wall = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    std::printf("links=%d n=%d found=%zu wall_ms=%lld\n", links, n, search.devices().size(),
                static_cast<long long>(wall.count()));
    std::fflush(stdout);
    return true;
}

}  // namespace

int main() {
    using Clock = std::chrono::steady_clock;
    if (std::getenv("KVR_PRIVATE_NETNS") == nullptr) {
        std::fprintf(stderr, "run me inside scripts/netns-run\n");
        return 2;
    }
    for (const bool randomDelay : {false, true}) {
        std::printf("# gateways answer %s\n",
                    randomDelay ? "after a random delay of 0-20 ms" : "at once");
        for (const int n : {1, 50, 200, 1000}) {
            auto configs = kvr::sim::Simulator::PlainGateways(n);
            for (auto& config : configs) config.randomDiscoveryDelay = randomDelay;
            kvr::sim::Simulator simulator(std::move(configs));
            if (!simulator.WaitReady()) {
                std::fprintf(stderr, "simulator: %s\n", simulator.error().c_str());
                return 1;
            }
            kvr::proto::BroadcastSearch search;
            if (!search.Open()) {
                std::fprintf(stderr, "cannot open the discovery socket\n");
                return 1;
            }
            std::atomic<bool> stop{false};
            const auto start = Clock::now();
            search.Run(nullptr, stop);
            const auto wall =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
            std::printf("n=%d found=%zu wall_ms=%lld\n", n, search.devices().size(),
                        static_cast<long long>(wall.count()));
            std::fflush(stdout);
        }
    }
    std::printf("# gateways behind veth links, answering at once\n");
    for (const int links : {1, 4}) {
        if (!SearchOverLinks(links, 1000)) return 1;
    }
    return 0;
}
