#include "protocol/reassembly.h"

#include "protocol/frame.h"

namespace kvr::proto {

std::size_t AnnouncedReplySize(std::span<const std::uint8_t> received) {
    const std::optional<FrameHeader> header = DecodeHeader(received);
    return kHeaderSize + (header ? header->DataLength() : 0);
}

BlockProgress CheckBlockProgress(std::span<const std::uint8_t> received) {
    return received.size() >= AnnouncedReplySize(received) ? BlockProgress::kComplete
                                                           : BlockProgress::kNeedMore;
}

}  // namespace kvr::proto
