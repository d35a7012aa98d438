/*
 * Converts between the 76-byte address report and its fields. Decoding reads through ByteAt, which
 * bounds every read by both the datagram's length and the report size. Putting writes through
 * SetByte, which drops any write past the span. Encoding puts into a zeroed array, so bytes no
 * field covers stay zero.
 */
#include "protocol/address_report.h"

namespace kvr::proto {
namespace {

namespace at = address_report_offset;

// Byte |offset| of a received report, zero where nothing was received.
std::uint8_t ByteAt(std::span<const std::uint8_t> bytes, std::size_t offset) {
    // Example: from a 50-byte datagram the MAC (36 to 41) and address (44 to 47) are read, while
    // every name byte from 56 reads as zero, giving an empty name.
    return offset < bytes.size() && offset < kAddressReportSize ? bytes[offset] : 0;
}

void SetByte(std::span<std::uint8_t> bytes, std::size_t offset, std::uint8_t value) {
    if (offset < bytes.size()) bytes[offset] = value;
}

}  // namespace

AddressReport DecodeAddressReport(std::span<const std::uint8_t> bytes) {
    AddressReport report;
    for (std::size_t i = 0; i < report.mac.size(); ++i) report.mac[i] = ByteAt(bytes, at::kMac + i);
    for (std::size_t i = 0; i < report.ip.size(); ++i) report.ip[i] = ByteAt(bytes, at::kAddress + i);
    for (std::size_t i = 0; i < kAddressReportNameSize; ++i) {
        const std::uint8_t byte = ByteAt(bytes, at::kName + i);
        // A zero byte ends the name, so a name that contains a zero byte is cut there when
        // decoded.
        if (byte == 0) break;
        report.name.push_back(static_cast<char>(byte));
    }
    return report;
}

void PutAddressReport(const AddressReport& report, std::span<std::uint8_t> datagram) {
    for (std::size_t i = 0; i < report.mac.size(); ++i) SetByte(datagram, at::kMac + i, report.mac[i]);
    for (std::size_t i = 0; i < report.ip.size(); ++i) SetByte(datagram, at::kAddress + i, report.ip[i]);
    for (std::size_t i = 0; i < kAddressReportNameSize; ++i) {
        // Names shorter than 20 bytes are padded with zeros, and the field ends at 56 + 20 = 76,
        // the report's last byte.
        const std::uint8_t byte = i < report.name.size() ? static_cast<std::uint8_t>(report.name[i]) : 0;
        SetByte(datagram, at::kName + i, byte);
    }
}

std::array<std::uint8_t, kAddressReportSize> EncodeAddressReport(const AddressReport& report) {
    std::array<std::uint8_t, kAddressReportSize> datagram{};
    PutAddressReport(report, datagram);
    return datagram;
}

}  // namespace kvr::proto
