#pragma once
// The configuration read and write exchanges on a connected socket. Each
// reports the kind of step that ended it; neither closes the
// socket (its owner does, on every way out).

#include <cstdint>
#include <span>
#include <vector>

#include "protocol/outcome.h"
#include "protocol/socket.h"
#include "protocol/tcp_exchange.h"

namespace kvr::proto {

struct ReadReply {
    Outcome outcome;
    std::vector<std::uint8_t> block;  // the whole reply, header included, when ok
};

// Sends the read request of |mode| and receives the block, pausing between
// its pieces as |settings| says (each receive waits as long as the socket's
// receive time-out, set when it was connected). Failures: kSend, another
// command or nothing at all (kWrongAnswer), the last receive failed or the
// block never completed (kReceive), a block shorter than the layout of the
// mode (kShortBlock); kCancelled when the user stopped it before the block
// was complete.
ReadReply ReadBlock(net::Socket& socket, int mode, const ExchangeSettings& settings = {});

// Sends |request| (a write request of |mode|) and receives the 16-byte answer,
// within the socket's own send and receive time-outs. Failures: kSend, no
// answer (kReceive), another command (kWrongAnswer), the user stopped the
// wait for the answer (kCancelled). Both
// frames are recorded in the trace of |settings|, when there is one.
Outcome WriteBlock(net::Socket& socket, std::span<const std::uint8_t> request, int mode,
                   const ExchangeSettings& settings = {});

}  // namespace kvr::proto
