/*
 * Reads a leading decimal integer as atoi does, accumulating in 64 bits and clamping to the 32-bit
 * range.
 */
#include "model/decimal_text.h"

#include <algorithm>
#include <limits>

namespace kvr {

std::int32_t AtoiValue(std::string_view text) {
    std::size_t i = 0;
    auto isBlank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::int64_t value = 0;
    // Capping at 2147483648 keeps the loop from overflowing and lets "-2147483648" reach the
    // minimum exactly. "99999999999" caps at 2147483648 and is then clamped to 2147483647.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min(value * 10 + (text[i] - '0'), kLimit);
    }
    if (negative) value = -value;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()));
}

}  // namespace kvr
