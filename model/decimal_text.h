#pragma once
// Decimal numbers held or typed as text, read the way the C library's atoi
// reads them. Pages, configuration blocks and the report listener all read
// numbers this way.

#include <cstdint>
#include <string_view>

namespace kvr {

// Leading white space skipped, an optional sign, then digits up to the first
// non-digit; no digits give 0. Unlike atoi, a value beyond the 32-bit range is
// held at its ends instead of being undefined, so an over-long number stays out
// of every small range rather than wrapping into it.
std::int32_t AtoiValue(std::string_view text);

}  // namespace kvr
