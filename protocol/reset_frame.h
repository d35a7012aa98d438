#pragma once
// The remote-reset request (command 10 with the word "Korvatek", 16 bytes)
// and the rule that confirms it. Pure functions.

#include <cstdint>
#include <span>
#include <vector>

namespace kvr::proto {

std::vector<std::uint8_t> BuildResetRequest();

// True when |answer| begins 00 00 00 0A (the command echoed); the rest of the
// answer is not examined.
bool IsResetConfirmed(std::span<const std::uint8_t> answer);

}  // namespace kvr::proto
