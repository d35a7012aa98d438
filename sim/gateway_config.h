#pragma once
// Settings of one simulated gateway: identity, passwords, stored blocks,
// IP-address report and fault mode. Texts are GBK bytes.

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/gateway_models.h"
#include "protocol/discovery_codec.h"
#include "protocol/frame.h"

namespace kvr::sim {

// How a gateway misbehaves on its TCP configuration port.
enum class TcpFault {
    kNone,
    kRefuse,         // nothing listens: every connection is refused
    kSilent,         // accepts and reads requests, never answers
    kWrongCommand,   // answers with the request's command plus one
    kShortBlock,     // announces the whole reply, sends header and half the data, stays open
    kSlowPieces,     // sends each reply in slowPieces pieces, slowPiecePause apart
    kCloseMidReply,  // sends header and half the data, then closes the connection
};

struct GatewayConfig {
    // Identity, as the discovery reply tells it.
    std::string name = "Modbus_TCP";            // GBK, at most 20 bytes used
    std::array<std::uint8_t, 6> mac{0x00, 0x1c, 0x50, 0x00, 0x00, 0x02};
    std::uint32_t address = 0x7F000002u;       // 127.0.0.2; TCP listens here
    std::uint32_t modelCode = kModelCodeKvr640Slim;
    std::uint16_t firmwareMajor = 1;
    std::uint16_t firmwareMinor = 2;
    std::uint32_t remotePermission = 1;        // 1 allows remote configuration

    // Passwords (GBK, at most 20 bytes); empty means none, and then any
    // password is accepted for that mode.
    std::string userPassword;
    std::string backgroundPassword;

    // Stored configuration blocks: the data after the 8-byte header of a read
    // reply (52 bytes user, 156 bytes background). Empty: a default block is
    // built from the settings above (see default_blocks.h). A write replaces
    // the block with the data it carried; nothing else changes.
    std::vector<std::uint8_t> userBlock;
    std::vector<std::uint8_t> backgroundBlock;

    // TCP configuration port.
    std::uint16_t tcpPort = proto::DEVICE_PORT;
    TcpFault fault = TcpFault::kNone;
    // When set, the fault applies only to requests of this command.
    std::optional<std::uint32_t> faultCommand;
    int slowPieces = 3;
    std::chrono::milliseconds slowPiecePause{100};
    // A connection that stays quiet this long is closed by the gateway.
    std::chrono::milliseconds idleLimit{30000};
    // How often the service threads look for a stop request: the longest a
    // Stop() waits for them.
    std::chrono::milliseconds pollInterval{100};

    // Discovery.
    bool answerDiscovery = true;
    int ignoreFirstRequests = 0;               // answers from request N+1 on
    std::chrono::milliseconds discoveryDelay{0};
    bool randomDiscoveryDelay = false;         // 0 to 20 ms per reply instead
    std::size_t discoveryReplyLength = proto::kDiscoveryReplySize;  // fewer: short replies
    // Hostile peers. A reply stream that never pauses: every request is
    // answered again and again this often until the simulator stops (0: once).
    std::chrono::milliseconds discoveryRepeat{0};
    // Replies sent from this address instead of the gateway's own (0: its
    // own), while the record still names the gateway's address: a forgery.
    std::uint32_t discoveryReplyFrom = 0;

    // IP-address report datagrams (76 bytes) sent on their own; period 0: off.
    std::uint32_t reportTarget = 0;
    std::uint16_t reportPort = 0;
    std::chrono::milliseconds reportPeriod{0};
};

}  // namespace kvr::sim
