#pragma once
// The parts every TCP conversation with a gateway shares: a socket with
// 2000 ms time-outs connected within a bound, one whole send with
// MSG_DONTROUTE, the 16-byte answer, and the accumulating receive of a
// configuration block. Every call is bounded in time.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "protocol/outcome.h"
#include "protocol/socket.h"

namespace kvr::proto {

inline constexpr std::chrono::milliseconds kIoTimeout{2000};
// How long a connect may take before the gateway counts as unreachable. A
// refused connection ends at once; a silent address waits this long.
inline constexpr std::chrono::milliseconds kConnectBound{3000};
// The pause between two receives of a block that is not complete yet.
inline constexpr std::chrono::milliseconds kBlockPiecePause{200};

// A TCP socket with both time-outs set, connected to |address| (dotted text)
// on port 18801 within kConnectBound. Fails with kSocket (no message) when
// the socket or an option cannot be set up, and with kConnect and
// |notConnectedMessage| when there is no connection; |socket| is then closed.
Outcome OpenAndConnect(std::string_view address, TextId notConnectedMessage, net::Socket& socket);

// One send call with the whole request and MSG_DONTROUTE; true when all of it went.
bool SendRequest(net::Socket& socket, std::span<const std::uint8_t> request);

// One receive of up to 16 bytes into a zeroed answer; bytes not received stay
// zero. nullopt when the receive failed, timed out or found the peer gone.
std::optional<std::array<std::uint8_t, 16>> ReceiveAnswer(net::Socket& socket);

struct BlockReceipt {
    std::vector<std::uint8_t> bytes;  // everything received, in order
    int receives = 0;                 // receive calls made
    bool lastReceiveFailed = false;
    bool complete = false;            // the announced length has arrived
};

// The accumulating receive: up to eight receives of up to 1216 bytes each,
// until 8 + the header's length bytes have arrived, with |pause| between two
// receives only while the block is not complete. Stops early when the peer
// has closed the connection, as nothing more can come.
BlockReceipt ReceiveBlock(net::Socket& socket, std::chrono::milliseconds pause = kBlockPiecePause);

}  // namespace kvr::proto
