// kvr-bench-discovery: how many of N simulated gateways one broadcast search
// lists, and how long it takes. Run it inside scripts/netns-run.
//   n=200 found=200 wall_ms=412
// Two rounds: every gateway answering at once, then each after a random delay
// of at most 20 ms as real devices do.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "protocol/discovery.h"
#include "sim/simulator.h"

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
    return 0;
}
