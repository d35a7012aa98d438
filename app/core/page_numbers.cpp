/*
 * Parses typed numbers like atoi but saturates instead of overflowing.
 */
#include "app/core/page_numbers.h"

#include <climits>
#include <cstdint>

namespace kvr {

int ReadTypedNumber(std::string_view text) {
    std::size_t i = 0;
    // Space plus '\t' through '\r' (tab, newline, vertical tab, form feed, carriage return), the
    // blanks atoi skips.
    auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (i < text.size() && blank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::int64_t value = 0;
    // The magnitude limit is 2147483648 for a negative number and 2147483647 otherwise. The
    // negation is done in 64 bits so that INT_MIN does not overflow.
    const std::int64_t limit = negative ? -static_cast<std::int64_t>(INT_MIN) : INT_MAX;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Example: "99999999999" stops at 2147483647. "-2147483648" reaches its limit and returns
        // INT_MIN. Clamping every step keeps value*10 well inside 64 bits.
        if (value >= limit) {
            value = limit;  // keep reading digits, the value stays saturated
        }
    }
    return static_cast<int>(negative ? -value : value);
}

}  // namespace kvr
