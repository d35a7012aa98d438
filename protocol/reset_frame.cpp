/*
 * Builds the reset request, whose data is the tag word, and accepts an answer only if it echoes
 * the reset command.
 */
#include "protocol/reset_frame.h"

#include "protocol/frame.h"

namespace kvr::proto {

std::vector<std::uint8_t> BuildResetRequest() {
    // Views the tag word's characters as bytes without copying them, to pass to BuildFrame.
    const std::span<const std::uint8_t> tag(reinterpret_cast<const std::uint8_t*>(kTagWord.data()),
                                            kTagWord.size());
    return BuildFrame(RESET_CMD, tag);
}

bool IsResetConfirmed(std::span<const std::uint8_t> answer) { return ReplyMatches(answer, RESET_CMD); }

}  // namespace kvr::proto
