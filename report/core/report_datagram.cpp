#include "report/core/report_datagram.h"

namespace kvr::report {
namespace {

// Byte |offset| of the 76-byte receive buffer, zero where nothing was received.
std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return offset < bytes.size() && offset < kReportDatagramSize ? bytes[offset] : 0;
}

}  // namespace

ReportDatagram DecodeReport(std::span<const std::uint8_t> bytes) {
    ReportDatagram report;
    for (std::size_t i = 0; i < report.mac.size(); ++i) {
        report.mac[i] = ByteAt(bytes, kReportMacOffset + i);
    }
    for (std::size_t i = 0; i < report.ip.size(); ++i) {
        report.ip[i] = ByteAt(bytes, kReportIpOffset + i);
    }
    for (std::size_t i = 0; i < kReportNameSize; ++i) {
        const std::uint8_t byte = ByteAt(bytes, kReportNameOffset + i);
        if (byte == 0) break;
        report.name.push_back(static_cast<char>(byte));
    }
    return report;
}

std::uint64_t MacKey(const std::array<std::uint8_t, 6>& mac) {
    std::uint64_t key = 0;
    for (const std::uint8_t byte : mac) key = (key << 8) | byte;
    return key;
}

}  // namespace kvr::report
