#include "report/core/report_format.h"

#include <cstdio>

namespace kvr::report {

std::string FormatMac(const std::array<std::uint8_t, 6>& mac) {
    char text[18];
    std::snprintf(text, sizeof text, "%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2],
                  mac[3], mac[4], mac[5]);
    return text;
}

std::string FormatIp(const std::array<std::uint8_t, 4>& ip) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
    return text;
}

std::string FormatCount(long long count) {
    char text[24];
    std::snprintf(text, sizeof text, "%2lld", count);
    return text;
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
    if (localtime_s(&local, &when) != 0) return {};
#else
    if (localtime_r(&when, &local) == nullptr) return {};
#endif
    return FormatReportTime(local);
}

}  // namespace kvr::report
