#pragma once
// Numbers typed into the configuration pages are read the way the C library's
// atoi reads them: leading blanks, an optional sign, then digits up to the
// first non-digit; no digits give 0.

#include <string_view>

namespace kvr {

// The atoi reading of |text|. Unlike atoi, a value beyond the int range
// saturates at INT_MIN / INT_MAX instead of being undefined (so an over-long
// number is out of every page's range rather than wrapping into it).
int ReadTypedNumber(std::string_view text);

}  // namespace kvr
