#pragma once
// The configuration read and write exchanges on a connected socket. Each
// reports the step that ended it and the message to show; neither closes the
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
// receive time-out, set when it was connected). Failures: send (no message),
// another command or nothing at all (kReadFailed "读取失败!"), the last
// receive failed or the block never completed (kReadConnectionFailed), a
// block shorter than the layout of the mode (kReadFailed); kCancelled when the
// user stopped it before the block was complete.
ReadReply ReadBlock(net::Socket& socket, int mode, const ExchangeSettings& settings = {});

// Sends |request| (a write request of |mode|) and receives the 16-byte answer,
// within the socket's own send and receive time-outs. Failures: send
// (kWriteSendFailed), no answer (kWriteNoAnswer), another command
// (kWriteFailed), the user stopped the wait for the answer (kCancelled). Both
// frames are recorded in the trace of |settings|, when there is one.
Outcome WriteBlock(net::Socket& socket, std::span<const std::uint8_t> request, int mode,
                   const ExchangeSettings& settings = {});

}  // namespace kvr::proto
