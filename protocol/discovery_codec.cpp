#include "protocol/discovery_codec.h"

#include <algorithm>
#include <cstdio>

#include "protocol/frame.h"
#include "protocol/socket.h"
#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr::proto {

std::array<std::uint8_t, kDiscoveryRequestSize> BuildDiscoveryRequest() {
    return EncodeHeader({DISCOVER_CMD, 0});
}

bool IsDiscoveryRequest(std::span<const std::uint8_t> datagram) {
    return HasCommand(datagram, DISCOVER_CMD);
}

std::array<std::uint8_t, kDiscoveryReplySize> EncodeDiscoveryReply(const DiscoveryReply& reply) {
    namespace at = reply_offset;
    std::array<std::uint8_t, kDiscoveryReplySize> bytes{};
    PutU32(bytes, 0, DISCOVER_CMD);
    PutU32(bytes, 4, kDiscoveryReplySize - kHeaderSize);
    bytes[at::kModelCode] = static_cast<std::uint8_t>(reply.modelCode >> 16);
    bytes[at::kModelCode + 1] = static_cast<std::uint8_t>(reply.modelCode >> 8);
    bytes[at::kModelCode + 2] = static_cast<std::uint8_t>(reply.modelCode);
    PutU16(bytes, at::kFirmwareMajor, reply.firmwareMajor);
    PutU16(bytes, at::kFirmwareMinor, reply.firmwareMinor);
    std::copy(reply.mac.begin(), reply.mac.end(), bytes.begin() + at::kMac);
    PutU32(bytes, at::kAddress, reply.address);
    bytes[at::kPasswordFlags] = static_cast<std::uint8_t>((reply.userPassword ? 1 : 0) |
                                                          (reply.backgroundPassword ? 2 : 0));
    const std::size_t nameLength = std::min(reply.name.size(), kDeviceNameSize);
    std::copy_n(reply.name.begin(), nameLength, bytes.begin() + at::kName);
    PutU32(bytes, at::kRemote, reply.remotePermission);
    return bytes;
}

std::optional<DiscoveryReply> ParseDiscoveryReply(std::span<const std::uint8_t> datagram,
                                                  SearchForm form) {
    namespace at = reply_offset;
    if (form == SearchForm::kBroadcast && datagram.size() < kDiscoveryReplyMinimum) {
        return std::nullopt;
    }
    // Read through a zeroed 68-byte buffer, so that bytes a short datagram did
    // not carry read as zero and never as what an earlier datagram left.
    std::array<std::uint8_t, kDiscoveryReplySize> buffer{};
    std::copy_n(datagram.begin(), std::min(datagram.size(), buffer.size()), buffer.begin());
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
    const auto nameEnd = std::find(nameBegin, nameBegin + kDeviceNameSize, std::uint8_t{0});
    reply.name.assign(nameBegin, nameEnd);
    reply.remotePermission = GetU32(buffer, at::kRemote);
    return reply;
}

std::string FormatMac(const std::array<std::uint8_t, 6>& mac) {
    char text[18];
    std::snprintf(text, sizeof text, "%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2],
                  mac[3], mac[4], mac[5]);
    return text;
}

std::string FormatFirmware(std::uint16_t major, std::uint16_t minor) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", major, minor);
    return text;
}

std::unique_ptr<CEquipment> BuildDeviceRecord(const DiscoveryReply& reply, SearchForm form,
                                              int position) {
    const bool broadcast = form == SearchForm::kBroadcast;
    const bool supported = reply.modelCode == kSupportedModelCode;
    std::string number = "1";
    if (broadcast) {
        char text[16];
        std::snprintf(text, sizeof text, "%2d", position);
        number = text;
    }
    std::string model(kProductName);
    if (!supported) model = Text(broadcast ? text::kOtherDevice : text::kUnsupportedAtAddress);
    std::string name = supported ? reply.name : Text(text::kUnsupportedBroadcast);
    const bool allowed = reply.remotePermission == 1;
    const TextId remote = broadcast ? (allowed ? text::kRemoteAllowed : text::kRemoteForbidden)
                                    : (allowed ? text::kRemoteAllowedAtAddress
                                               : text::kRemoteForbiddenAtAddress);
    return std::make_unique<CEquipment>(
        std::move(number), std::move(name), std::move(model), net::FormatAddress(reply.address),
        FormatMac(reply.mac), FormatFirmware(reply.firmwareMajor, reply.firmwareMinor),
        Text(reply.userPassword ? text::kPasswordYes : text::kPasswordNo),
        Text(reply.backgroundPassword ? text::kPasswordYes : text::kPasswordNo), Text(remote));
}

}  // namespace kvr::proto
