#pragma once
// The listener port as the user types it: read the way atoi reads a number,
// bound with its low 16 bits (so "abc" gives 0, a port the system chooses).

#include <cstdint>
#include <string_view>

namespace kvr::report {

inline constexpr int kDefaultListenerPort = 16800;

// atoi's reading: leading white space, an optional sign, then decimal digits;
// 0 when there are none. A number beyond the int range saturates.
int ReadAtoi(std::string_view text);

// The port a listener binds for a listener-port value: its low 16 bits.
std::uint16_t BindPortOf(int listenerPort);

}  // namespace kvr::report
