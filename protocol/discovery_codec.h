#pragma once
// The discovery exchange on UDP port 18801: the 8-byte request, the 68-byte
// reply a gateway sends back, and the gateway record built from a reply for
// each of the two search forms. Pure functions over bytes.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/gateway_models.h"
#include "model/gateway_record.h"

namespace kvr::proto {

inline constexpr std::size_t kDiscoveryRequestSize = 8;
inline constexpr std::size_t kDiscoveryReplySize = 68;
// A broadcast search takes a datagram as a reply only from this length on.
inline constexpr std::size_t kDiscoveryReplyMinimum = 16;
inline constexpr std::size_t kDeviceNameSize = 20;

// Offsets of the reply's fields.
namespace reply_offset {
inline constexpr std::size_t kModelCode = 9;  // 24-bit
inline constexpr std::size_t kFirmwareMajor = 24;
inline constexpr std::size_t kFirmwareMinor = 26;
inline constexpr std::size_t kMac = 28;
inline constexpr std::size_t kAddress = 36;
inline constexpr std::size_t kPasswordFlags = 43;
inline constexpr std::size_t kName = 44;
inline constexpr std::size_t kRemote = 64;
}  // namespace reply_offset

// The two forms of a search; their records are shown a little differently.
enum class SearchForm { kBroadcast, kAtAddress };

// What a gateway says about itself in a discovery reply.
struct DiscoveryReply {
    std::uint32_t modelCode = kModelCodeKvr640Slim;  // 24 bits on the wire
    std::uint16_t firmwareMajor = 0;
    std::uint16_t firmwareMinor = 0;
    std::array<std::uint8_t, 6> mac{};
    std::uint32_t address = 0;  // IPv4, host order (first octet in the high byte)
    bool userPassword = false;
    bool backgroundPassword = false;
    std::string name;  // GBK bytes, at most 20
    std::uint32_t remotePermission = 1;  // 1 allows remote configuration
    friend bool operator==(const DiscoveryReply&, const DiscoveryReply&) = default;
};

// 00 00 00 03 00 00 00 00.
std::array<std::uint8_t, kDiscoveryRequestSize> BuildDiscoveryRequest();

// True when |datagram| is a discovery request (command 3; the length field
// and any data are not looked at).
bool IsDiscoveryRequest(std::span<const std::uint8_t> datagram);

// The 68 reply bytes a gateway sends. Bytes the utility does not read carry
// the frame header (command 3, length 60) and zeros.
std::array<std::uint8_t, kDiscoveryReplySize> EncodeDiscoveryReply(const DiscoveryReply& reply);

// The reply in the bytes of one received datagram. A broadcast search needs
// at least 16 bytes starting 00 00 00 03; a search at an address needs only
// the command. Fields past the datagram's end read as zero bytes. Bytes past
// the 68th are not looked at.
std::optional<DiscoveryReply> ParseDiscoveryReply(std::span<const std::uint8_t> datagram,
                                                  SearchForm form);

// "%02x-%02x-%02x-%02x-%02x-%02x", as the device list shows a MAC address.
std::string FormatMac(const std::array<std::uint8_t, 6>& mac);

// The gateway record of one reply, as the reply says it (the adapter is the
// search's to fill in). |position| counts the replies to one broadcast request
// from 1; a search at an address always finds its gateway as number 1.
GatewayRecord BuildDeviceRecord(const DiscoveryReply& reply, SearchForm form, int position);

}  // namespace kvr::proto
