#pragma once
// The listener port as the user types it: read by AtoiValue (model/decimal_text.h),
// bound with its low 16 bits (so "abc" gives 0, a port the system chooses).

#include <cstdint>
#include <string_view>

namespace kvr::report {

inline constexpr int kDefaultListenerPort = 16800;

// The port a listener binds for a listener-port value: its low 16 bits.
std::uint16_t BindPortOf(int listenerPort);

}  // namespace kvr::report
