#pragma once
// The configuration read and write exchanges on a connected socket. Each
// reports the step that ended it and the message to show; neither closes the
// socket (its owner does, on every way out).

#include <cstdint>
#include <span>
#include <vector>

#include "protocol/outcome.h"
#include "protocol/socket.h"

namespace kvr::proto {

struct ReadReply {
    Outcome outcome;
    std::vector<std::uint8_t> block;  // the whole reply, header included, when ok
};

// Sends the read request of |mode| and receives the block. Failures: send
// (no message), another command or nothing at all (4020 "读取失败!"), the
// last receive failed or the block never completed (4021), a block shorter
// than the layout of the mode (4020).
ReadReply ReadBlock(net::Socket& socket, int mode);

// Sends |request| (a write request of |mode|) and receives the 16-byte answer.
// Failures: send (5045), no answer (5046), another command (5047).
Outcome WriteBlock(net::Socket& socket, std::span<const std::uint8_t> request, int mode);

}  // namespace kvr::proto
