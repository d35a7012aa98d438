/*
 * Encodes and parses the discovery exchange and turns a parsed reply into a GatewayRecord. The
 * request is a bare header; the reply's fields sit at the reply_offset positions and are written
 * and read with the big-endian helpers of frame.cpp. Encoding and parsing mirror each other: a
 * reply encoded here parses back equal when its model code fits in 24 bits and its name is at most
 * 20 bytes with no zero byte.
 */
#include "protocol/discovery_codec.h"

#include <algorithm>

#include "model/gateway_record_text.h"
#include "protocol/frame.h"
#include "protocol/socket.h"

namespace kvr::proto {

std::array<std::uint8_t, kDiscoveryRequestSize> BuildDiscoveryRequest() {
    // Length 0, so the request is exactly the 8 header bytes.
    return EncodeHeader({DISCOVER_CMD, 0});
}

bool IsDiscoveryRequest(std::span<const std::uint8_t> datagram) {
    return HasCommand(datagram, DISCOVER_CMD);
}

std::array<std::uint8_t, kDiscoveryReplySize> EncodeDiscoveryReply(const DiscoveryReply& reply) {
    namespace at = reply_offset;
    std::array<std::uint8_t, kDiscoveryReplySize> bytes{};
    PutU32(bytes, 0, DISCOVER_CMD);
    // The length field counts the data after the header: 68 - 8 = 60.
    PutU32(bytes, 4, kDiscoveryReplySize - kHeaderSize);
    // Only three bytes go out, high byte first; higher bits are dropped, so 0x12ABCDEF is sent as
    // AB CD EF.
    bytes[at::kModelCode] = static_cast<std::uint8_t>(reply.modelCode >> 16);
    bytes[at::kModelCode + 1] = static_cast<std::uint8_t>(reply.modelCode >> 8);
    bytes[at::kModelCode + 2] = static_cast<std::uint8_t>(reply.modelCode);
    PutU16(bytes, at::kFirmwareMajor, reply.firmwareMajor);
    PutU16(bytes, at::kFirmwareMinor, reply.firmwareMinor);
    std::copy(reply.mac.begin(), reply.mac.end(), bytes.begin() + at::kMac);
    PutU32(bytes, at::kAddress, reply.address);
    // Bit 0 is the user password and bit 1 the background password, so both set gives 3.
    bytes[at::kPasswordFlags] = static_cast<std::uint8_t>((reply.userPassword ? 1 : 0) |
                                                          (reply.backgroundPassword ? 2 : 0));
    // Longer names are cut at 20 bytes; a shorter name is followed by the buffer's zeros, where
    // the parser ends it.
    const std::size_t nameLength = std::min(reply.name.size(), kDeviceNameSize);
    std::copy_n(reply.name.begin(), nameLength, bytes.begin() + at::kName);
    PutU32(bytes, at::kRemote, reply.remotePermission);
    return bytes;
}

std::optional<DiscoveryReply> ParseDiscoveryReply(std::span<const std::uint8_t> datagram,
                                                  SearchForm form) {
    namespace at = reply_offset;
    // Only the broadcast form rejects short datagrams; an at-address search accepts even 4 bytes
    // and reads every missing field as zero.
    if (form == SearchForm::kBroadcast && datagram.size() < kDiscoveryReplyMinimum) {
        return std::nullopt;
    }
    // Read through a zeroed 68-byte buffer, so that bytes a short datagram did
    // not carry read as zero and never as what an earlier datagram left.
    std::array<std::uint8_t, kDiscoveryReplySize> buffer{};
    std::copy_n(datagram.begin(), std::min(datagram.size(), buffer.size()), buffer.begin());
    // Only the command is checked, so a reply whose length field is not 60 still parses.
    if (!ReplyMatches(buffer, DISCOVER_CMD)) return std::nullopt;

    DiscoveryReply reply;
    reply.modelCode = GetU24(buffer, at::kModelCode);
    reply.firmwareMajor = GetU16(buffer, at::kFirmwareMajor);
    reply.firmwareMinor = GetU16(buffer, at::kFirmwareMinor);
    std::copy_n(buffer.begin() + at::kMac, 6, reply.mac.begin());
    reply.address = GetU32(buffer, at::kAddress);
    reply.userPassword = (buffer[at::kPasswordFlags] & 0x01) != 0;
    reply.backgroundPassword = (buffer[at::kPasswordFlags] & 0x02) != 0;
    const auto nameBegin = buffer.begin() + at::kName;
    // The name ends at its first zero byte or after 20 bytes, so the remote field is never read as
    // name.
    const auto nameEnd = std::find(nameBegin, nameBegin + kDeviceNameSize, std::uint8_t{0});
    reply.name.assign(nameBegin, nameEnd);
    reply.remotePermission = GetU32(buffer, at::kRemote);
    return reply;
}

std::string FormatMac(const std::array<std::uint8_t, 6>& mac) { return MacText(mac); }

GatewayRecord BuildDeviceRecord(const DiscoveryReply& reply, SearchForm form, int position) {
    GatewayRecord record;
    record.foundAtAddress = form == SearchForm::kAtAddress;
    record.position = record.foundAtAddress ? 1 : position;
    record.modelCode = reply.modelCode;
    record.name = reply.name;
    record.address = net::FormatAddress(reply.address);
    record.mac = reply.mac;
    record.firmwareMajor = reply.firmwareMajor;
    record.firmwareMinor = reply.firmwareMinor;
    record.userPassword = reply.userPassword;
    record.backgroundPassword = reply.backgroundPassword;
    // Any other value means not allowed, including the 0 of a datagram too short to reach offset
    // 64.
    record.remoteAllowed = reply.remotePermission == 1;
    return record;
}

}  // namespace kvr::proto
