/*
 * Writes the texts of a report row: dotted addresses, padded counts and local times of day.
 */
#include "report/core/report_format.h"

#include <charconv>
#include <cstdio>

#include "model/dotted_address.h"

namespace kvr::report {

std::string FormatIp(const std::array<std::uint8_t, 4>& ip) { return FormatDottedBytes(ip); }

// Written with to_chars: these run for every report the listener takes.

std::string FormatCount(long long count) {
    // Twenty-four characters hold any long long, so to_chars cannot run out of room.
    char text[24];
    char* const end = std::to_chars(text, text + sizeof text, count).ptr;
    std::string digits(text, end);
    // Pads on the left to two characters: 7 gives " 7", while 123 stays "123".
    if (digits.size() < 2) digits.insert(digits.begin(), 2 - digits.size(), ' ');
    return digits;
}

std::string FormatReportTime(const std::tm& local) {
    char text[32];
    std::snprintf(text, sizeof text, " %02d:%02d:%02d ", local.tm_hour, local.tm_min,
                  local.tm_sec);
    return text;
}

std::string FormatLocalReportTime(std::time_t when) {
    std::tm local{};
#ifdef _WIN32
    // A failed conversion returns "" instead of formatting an unset tm.
    if (localtime_s(&local, &when) != 0) return {};
#else
    if (localtime_r(&when, &local) == nullptr) return {};
#endif
    return FormatReportTime(local);
}

}  // namespace kvr::report
