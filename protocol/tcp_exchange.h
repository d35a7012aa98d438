#pragma once
// The parts every TCP conversation with a gateway shares: a socket with
// send and receive time-outs connected within a bound, one whole send with
// MSG_DONTROUTE, the 16-byte answer, and the accumulating receive of a
// configuration block. Every call is bounded in time; the bounds are the
// settings below.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "protocol/exchange_cancel.h"
#include "protocol/frame.h"
#include "protocol/outcome.h"
#include "protocol/socket.h"

namespace kvr::proto {

class FrameTrace;

// What every TCP conversation with a gateway is given: its time-outs (the
// defaults are the gateway's own; tests that wait one out use short ones),
// the user's cancel and the frame trace, when the caller has them.
struct ExchangeSettings {
    // How long a connect may take before the gateway counts as unreachable. A
    // refused connection ends at once; a silent address waits this long.
    std::chrono::milliseconds connect{3000};
    // The send and receive time-outs of the connected socket: how long one
    // send or receive waits.
    std::chrono::milliseconds io{2000};
    // The pause between two receives of a block that is not complete yet.
    std::chrono::milliseconds blockPiecePause{200};
    // The user's stop, when the caller offers one (the window does; the
    // command line does not). Not owned.
    const ExchangeCancel* cancel = nullptr;
    // Where the exchanges record every frame they send and receive (the
    // diagnostic log); none when null. Travels with the time-outs to every
    // exchange; its owner keeps it open while exchanges run.
    FrameTrace* trace = nullptr;

    bool Cancelled() const { return cancel != nullptr && cancel->Requested(); }
    friend bool operator==(const ExchangeSettings&, const ExchangeSettings&) = default;
};

// A TCP socket with both io time-outs set, connected to |address| (dotted
// text) on port 18801 within the connect time-out. Fails with kSocket when the
// socket or an option cannot be set up, with kConnect when there is no
// connection, or with kCancelled when the user stopped the connect; |socket|
// is then closed.
Outcome OpenAndConnect(std::string_view address, net::Socket& socket,
                       const ExchangeSettings& settings = {});

// One send call with the whole request and MSG_DONTROUTE; true when all of it
// went. What went is recorded in |trace|, when there is one.
bool SendRequest(net::Socket& socket, std::span<const std::uint8_t> request, FrameTrace* trace = nullptr);

// One receive of up to 16 bytes into a zeroed answer; bytes not received stay
// zero. nullopt when the receive failed, timed out, found the peer gone or was
// cancelled. What arrived is recorded in the trace of |settings|, when there
// is one, as the answer to |requestCommand|.
std::optional<std::array<std::uint8_t, kAnswerSize>> ReceiveAnswer(
    net::Socket& socket, const ExchangeSettings& settings = {}, std::uint32_t requestCommand = 0);

// A failure in |step|, or kCancelled when the user stopped the exchange
// (which is then why the step failed).
Outcome FailedOrCancelled(const ExchangeSettings& settings, Step step);

struct BlockReceipt {
    std::vector<std::uint8_t> bytes;  // everything received, in order
    int receives = 0;                 // receive calls made
    bool lastReceiveFailed = false;
    bool complete = false;            // the announced length has arrived
};

// The accumulating receive: up to eight receives of up to 1216 bytes each,
// until 8 + the header's length bytes have arrived, with the block piece
// pause between two receives only while the block is not complete. Each
// receive waits as long as the socket's receive time-out. Stops early when the
// peer has closed the connection, as nothing more can come, and when the user
// cancels (the last receive then counts as failed).
BlockReceipt ReceiveBlock(net::Socket& socket, const ExchangeSettings& settings = {});

}  // namespace kvr::proto
