#pragma once
// The user's stop of a running exchange with a gateway. The window's thread
// requests it; the exchange's waits (the connect, each receive, the pause
// between the pieces of a block) look at it at least every
// kCancelCheckInterval and end early. The exchange then fails as any other
// does: its socket is closed, nothing is left running.

#include <atomic>
#include <chrono>

#include "protocol/socket.h"

namespace kvr::proto {

// The waits of the sockets look at a stop this often; the pause between
// block pieces does the same.
inline constexpr std::chrono::milliseconds kCancelCheckInterval = net::kStopCheckInterval;

class ExchangeCancel {
public:
    void Request() { requested_.store(true); }
    void Clear() { requested_.store(false); }
    bool Requested() const { return requested_.load(); }

private:
    std::atomic<bool> requested_{false};
};

}  // namespace kvr::proto
