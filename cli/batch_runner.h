#pragma once
// Runs one job per gateway on a fixed number of threads (the connections
// open at once), and hands the results out in the order the gateways were
// named, each as soon as it and every one before it are done. A failed job
// does not stop the others.

#include <cstddef>
#include <functional>

#include "cli/gateway_result.h"

namespace kvr::cli {

inline constexpr int kDefaultConnections = 16;
inline constexpr int kMaxConnections = 64;

// |job| runs on the pool's threads and must share nothing unguarded; |emit|
// runs under the runner's lock, one result at a time.
void RunBatch(std::size_t count, int connections,
              const std::function<GatewayResult(std::size_t index)>& job,
              const std::function<void(const GatewayResult&)>& emit);

}  // namespace kvr::cli
