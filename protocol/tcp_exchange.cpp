/*
 * Carries one TCP conversation with a gateway through its steps: OpenAndConnect makes and connects
 * the socket, SendRequest sends the request in one call, and ReceiveAnswer or ReceiveBlock reads
 * the reply. Every wait is bounded by the time-outs in ExchangeSettings. When a cancel is given,
 * the waits poll it through WaitReadable or in sleep slices, so a stop ends them early.
 * FailedOrCancelled turns a failed step into kCancelled when the user's stop caused it. Each frame
 * sent or received goes to the settings' trace, when there is one.
 */
#include "protocol/tcp_exchange.h"

#include <algorithm>
#include <thread>

#include "model/dotted_address.h"
#include "protocol/frame.h"
#include "protocol/frame_trace.h"
#include "protocol/reassembly.h"

namespace kvr::proto {
namespace {

// Waits, while the user may cancel, until |socket| has something to receive:
// true when a receive will not wait, false when the receive time-out passed
// or the user cancelled. Without a cancel the socket's own receive time-out
// does the waiting.
bool AwaitData(net::Socket& socket, const ExchangeSettings& settings) {
    // With no cancel there is nothing to watch for, so Receive itself waits up to the socket's
    // receive time-out.
    if (settings.cancel == nullptr) return true;
    // This waits at most settings.io, the same bound as the receive time-out.
    return socket.WaitReadable(settings.io, [&settings] { return settings.Cancelled(); });
}

// The pause between two pieces of a block, cut short when the user cancels.
void PauseUnlessCancelled(const ExchangeSettings& settings) {
    const auto deadline = std::chrono::steady_clock::now() + settings.blockPiecePause;
    while (!settings.Cancelled()) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) return;
        // The pause sleeps in slices no longer than kCancelCheckInterval, so a cancel is seen
        // within one slice; when the stop was already requested, it returns at once.
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(left, kCancelCheckInterval));
    }
}

}  // namespace

Outcome FailedOrCancelled(const ExchangeSettings& settings, Step step) {
    return Outcome::Failed(settings.Cancelled() ? Step::kCancelled : step);
}

Outcome OpenAndConnect(std::string_view address, net::Socket& socket,
                       const ExchangeSettings& settings) {
    socket = net::Socket::Tcp();
    if (!socket || !socket.SetReceiveTimeout(settings.io) || !socket.SetSendTimeout(settings.io)) {
        socket.Close();
        return Outcome::Failed(Step::kSocket);
    }
    // The socket is made before the address is parsed, so unparsable text ends as kConnect, or
    // kCancelled, and not as kSocket.
    const std::optional<std::uint32_t> host = ParseDottedAddress(address);
    const auto stopped = [&settings] { return settings.Cancelled(); };
    if (!host || !socket.Connect({*host, DEVICE_PORT}, settings.connect, stopped)) {
        socket.Close();
        return FailedOrCancelled(settings, Step::kConnect);
    }
    return Outcome::Done();
}

bool SendRequest(net::Socket& socket, std::span<const std::uint8_t> request, FrameTrace* trace) {
    const long sent = socket.Send(request, true);
    if (sent > 0) {
        // Only the bytes that actually went are traced, labelled with the command read at offset 0
        // of the request.
        TraceFrame(trace, FrameDirection::kSent, socket, request.first(static_cast<std::size_t>(sent)),
                   GetU32(request, 0));
    }
    // A partial send counts as a failure.
    return sent == static_cast<long>(request.size());
}

std::optional<std::array<std::uint8_t, kAnswerSize>> ReceiveAnswer(
    net::Socket& socket, const ExchangeSettings& settings, std::uint32_t requestCommand) {
    std::array<std::uint8_t, kAnswerSize> answer{};
    if (!AwaitData(socket, settings)) return std::nullopt;
    const long received = socket.Receive(answer);
    if (received <= 0) return std::nullopt;
    TraceFrame(settings.trace, FrameDirection::kReceived, socket,
               std::span<const std::uint8_t>(answer).first(static_cast<std::size_t>(received)),
               requestCommand);
    return answer;
}

BlockReceipt ReceiveBlock(net::Socket& socket, const ExchangeSettings& settings) {
    BlockReceipt receipt;
    receipt.bytes.reserve(kMaxBlockReceives * kBlockChunkSize);
    std::array<std::uint8_t, kBlockChunkSize> chunk;
    for (int i = 0; i < kMaxBlockReceives; ++i) {
        // A wait that times out or is cancelled counts as a receive that returned -1.
        const long n = AwaitData(socket, settings) ? socket.Receive(chunk) : -1;
        ++receipt.receives;
        receipt.lastReceiveFailed = n <= 0;
        if (n > 0) receipt.bytes.insert(receipt.bytes.end(), chunk.begin(), chunk.begin() + n);
        // Completion is checked before the close and cancel checks, so a block whose last bytes
        // came just before the peer closed still counts as complete.
        if (CheckBlockProgress(receipt.bytes) == BlockProgress::kComplete) {
            receipt.complete = true;
            break;
        }
        // A failed receive (n < 0) without a cancel does not stop the loop; another receive is
        // tried.
        if (n == 0 || settings.Cancelled()) break;  // the gateway closed, or the user stopped
        // There is no pause after the last receive allowed.
        if (i + 1 < kMaxBlockReceives) PauseUnlessCancelled(settings);
    }
    return receipt;
}

}  // namespace kvr::proto
