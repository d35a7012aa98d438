#pragma once
// The texts of a report row: how addresses, counts and times are written.
// The MAC text is the device list's own (proto::FormatMac), so a gateway reads
// the same in both windows.

#include <array>
#include <cstdint>
#include <ctime>
#include <string>

namespace kvr::report {

// "a.b.c.d", first octet first (the model's FormatDottedBytes).
std::string FormatIp(const std::array<std::uint8_t, 4>& ip);

// "%2d": right-aligned in two characters, wider when it needs more.
std::string FormatCount(long long count);

// " hh:mm:ss " (24-hour, two digits each): the neutral locale's " %X ",
// written without the process locale so the window always shows it this way.
std::string FormatReportTime(const std::tm& local);

// The local time of |when| as above; "" when the local time cannot be found.
std::string FormatLocalReportTime(std::time_t when);

}  // namespace kvr::report
