/*
 * Worker threads claim indexes from a shared atomic counter and store each result in its slot
 * under one mutex. The thread holding the mutex then emits every finished result from nextToEmit
 * onward until it meets a gap, so output keeps index order. A slot is reset once emitted.
 */
#include "cli/batch_runner.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace kvr::cli {

void RunBatch(std::size_t count, int connections,
              const std::function<GatewayResult(std::size_t index)>& job,
              const std::function<void(const GatewayResult&)>& emit) {
    std::vector<std::optional<GatewayResult>> results(count);
    std::atomic<std::size_t> next{0};
    std::mutex lock;
    std::size_t nextToEmit = 0;

    const auto work = [&] {
        for (std::size_t index = next++; index < count; index = next++) {
            GatewayResult result = job(index);
            const std::lock_guard<std::mutex> held(lock);
            results[index] = std::move(result);
            while (nextToEmit < count && results[nextToEmit]) {
                emit(*results[nextToEmit]);
                results[nextToEmit].reset();
                ++nextToEmit;
            }
        }
    };

    // connections of zero or less count as 1, and no more threads are started than there are jobs.
    const std::size_t threads =
        std::min<std::size_t>(count, static_cast<std::size_t>(std::max(connections, 1)));
    // With count 0 or a single thread, the work runs on the caller.
    if (threads <= 1) {
        work();
        return;
    }
    std::vector<std::jthread> pool;
    pool.reserve(threads);
    // The jthreads join when pool is destroyed at return, so RunBatch returns only after every job
    // has run and been emitted.
    for (std::size_t i = 0; i < threads; ++i) pool.emplace_back(work);
}

}  // namespace kvr::cli
