#include "protocol/tcp_exchange.h"

#include <thread>

#include "model/dotted_address.h"
#include "protocol/frame.h"
#include "protocol/frame_trace.h"
#include "protocol/reassembly.h"

namespace kvr::proto {

Outcome OpenAndConnect(std::string_view address, TextId notConnectedMessage, net::Socket& socket,
                       const ExchangeTimeouts& timeouts) {
    socket = net::Socket::Tcp();
    if (!socket || !socket.SetReceiveTimeout(timeouts.io) || !socket.SetSendTimeout(timeouts.io)) {
        socket.Close();
        return Outcome::Failed(Step::kSocket);
    }
    const std::optional<std::uint32_t> host = ParseDottedAddress(address);
    if (!host || !socket.Connect({*host, DEVICE_PORT}, timeouts.connect)) {
        socket.Close();
        return Outcome::Failed(Step::kConnect, notConnectedMessage);
    }
    return Outcome::Done();
}

bool SendRequest(net::Socket& socket, std::span<const std::uint8_t> request, FrameTrace* trace) {
    const long sent = socket.Send(request, true);
    if (sent > 0) {
        TraceFrame(trace, FrameDirection::kSent, socket, request.first(static_cast<std::size_t>(sent)),
                   GetU32(request, 0));
    }
    return sent == static_cast<long>(request.size());
}

std::optional<std::array<std::uint8_t, kAnswerSize>> ReceiveAnswer(net::Socket& socket, FrameTrace* trace,
                                                                   std::uint32_t requestCommand) {
    std::array<std::uint8_t, kAnswerSize> answer{};
    const long received = socket.Receive(answer);
    if (received <= 0) return std::nullopt;
    TraceFrame(trace, FrameDirection::kReceived, socket,
               std::span<const std::uint8_t>(answer).first(static_cast<std::size_t>(received)), requestCommand);
    return answer;
}

BlockReceipt ReceiveBlock(net::Socket& socket, const ExchangeTimeouts& timeouts) {
    BlockReceipt receipt;
    receipt.bytes.reserve(kMaxBlockReceives * kBlockChunkSize);
    std::array<std::uint8_t, kBlockChunkSize> chunk;
    for (int i = 0; i < kMaxBlockReceives; ++i) {
        const long n = socket.Receive(chunk);
        ++receipt.receives;
        receipt.lastReceiveFailed = n <= 0;
        if (n > 0) receipt.bytes.insert(receipt.bytes.end(), chunk.begin(), chunk.begin() + n);
        if (CheckBlockProgress(receipt.bytes) == BlockProgress::kComplete) {
            receipt.complete = true;
            break;
        }
        if (n == 0) break;  // the gateway closed the connection
        if (i + 1 < kMaxBlockReceives) std::this_thread::sleep_for(timeouts.blockPiecePause);
    }
    return receipt;
}

}  // namespace kvr::proto
