#pragma once
// The frame trace of field support: a file that gets one line per frame sent
// to or received from a gateway (see frame_trace_text.h), passwords masked.
// The TCP exchanges call TraceFrame once per frame; with no trace that is a
// pointer test and nothing more.

#include <cstdint>
#include <fstream>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "protocol/frame_trace_text.h"
#include "protocol/socket.h"

namespace kvr::proto {

class FrameTrace {
public:
    // The trace appending to the file at |path| (UTF-8; created when
    // missing); null with |error| saying why when it cannot be opened.
    static std::unique_ptr<FrameTrace> Open(const std::string& path, std::string& error);

    FrameTrace(const FrameTrace&) = delete;
    FrameTrace& operator=(const FrameTrace&) = delete;

    // Writes the line of one frame now. Several threads may record at once;
    // each line is written whole and flushed, so a trace cut short by a
    // crash keeps every frame before it. A write that fails is dropped: the
    // trace never stops an exchange.
    void Record(FrameDirection direction, const net::Endpoint& peer, std::span<const std::uint8_t> frame,
                std::uint32_t exchangeCommand);

private:
    explicit FrameTrace(std::ofstream file);

    std::mutex lock_;
    std::ofstream file_;
};

// Records |frame| in |trace| when there is one, with the peer of |socket|.
inline void TraceFrame(FrameTrace* trace, FrameDirection direction, const net::Socket& socket,
                       std::span<const std::uint8_t> frame, std::uint32_t exchangeCommand) {
    if (trace == nullptr) return;
    trace->Record(direction, socket.PeerEndpoint().value_or(net::Endpoint{}), frame, exchangeCommand);
}

}  // namespace kvr::proto
