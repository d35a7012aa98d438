/*
 * Decides from the bytes received so far whether a whole frame has arrived, by adding the header's
 * announced data length to the header size.
 */
#include "protocol/reassembly.h"

#include <algorithm>

#include "protocol/frame.h"

namespace kvr::proto {

std::size_t AnnouncedReplySize(std::span<const std::uint8_t> received) {
    const std::optional<FrameHeader> header = DecodeHeader(received);
    // Until a full header has arrived, DecodeHeader yields nothing and the size is the header
    // alone, so fewer than 8 bytes always need more.
    return kHeaderSize + (header ? header->DataLength() : 0);
}

BlockProgress CheckBlockProgress(std::span<const std::uint8_t> received) {
    return received.size() >= AnnouncedReplySize(received) ? BlockProgress::kComplete
                                                           : BlockProgress::kNeedMore;
}

std::optional<std::size_t> WholeFrameSize(std::span<const std::uint8_t> received,
                                          std::size_t maxDataLength) {
    const std::optional<FrameHeader> header = DecodeHeader(received);
    if (!header) return std::nullopt;
    // Capping the data length lets a receiver stop at its own limit: with a limit of 20 and an
    // announced length of 100, the frame is taken as 28 bytes.
    const std::size_t size = kHeaderSize + std::min<std::size_t>(header->DataLength(), maxDataLength);
    if (received.size() < size) return std::nullopt;
    return size;
}

}  // namespace kvr::proto
