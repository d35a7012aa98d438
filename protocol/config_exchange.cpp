/*
 * Runs one configuration read or write on a socket that the caller has connected and will close.
 * ReadBlock sends the read request, gathers the reply through ReceiveBlock and sorts the result
 * into a single outcome. WriteBlock sends a write request the caller has already built and checks
 * the short answer against the mode's write command.
 */
#include "protocol/config_exchange.h"

#include "protocol/config_block.h"
#include "protocol/frame.h"
#include "protocol/frame_trace.h"
#include "protocol/tcp_exchange.h"

namespace kvr::proto {

ReadReply ReadBlock(net::Socket& socket, int mode, const ExchangeSettings& settings) {
    ReadReply reply;
    if (!SendRequest(socket, BuildReadRequest(mode), settings.trace)) {
        reply.outcome = Outcome::Failed(Step::kSend);
        return reply;
    }
    BlockReceipt receipt = ReceiveBlock(socket, settings);
    // The pieces of the block are one frame.
    if (!receipt.bytes.empty()) {
        TraceFrame(settings.trace, FrameDirection::kReceived, socket, receipt.bytes, ReadCommand(mode));
    }
    // A stop counts as cancellation only while the block is incomplete; a block completed before
    // the stop is still checked and returned.
    if (settings.Cancelled() && !receipt.complete) {
        reply.outcome = Outcome::Failed(Step::kCancelled);
    } else if (!ReplyMatches(receipt.bytes, ReadCommand(mode))) {
        reply.outcome = Outcome::Failed(Step::kWrongAnswer);
    } else if (receipt.lastReceiveFailed || !receipt.complete) {
        reply.outcome = Outcome::Failed(Step::kReceive);
    } else if (receipt.bytes.size() < BlockSize(mode)) {
        reply.outcome = Outcome::Failed(Step::kShortBlock);
    } else {
        reply.block = std::move(receipt.bytes);
    }
    return reply;
}

Outcome WriteBlock(net::Socket& socket, std::span<const std::uint8_t> request, int mode,
                   const ExchangeSettings& settings) {
    if (!SendRequest(socket, request, settings.trace)) return Outcome::Failed(Step::kSend);
    const auto answer = ReceiveAnswer(socket, settings, WriteCommand(mode));
    // FailedOrCancelled chooses between kReceive and a cancellation by the user.
    if (!answer) return FailedOrCancelled(settings, Step::kReceive);
    if (!IsWriteConfirmed(*answer, mode)) return Outcome::Failed(Step::kWrongAnswer);
    return Outcome::Done();
}

}  // namespace kvr::proto
