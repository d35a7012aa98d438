#pragma once
// GatewayTarget: the gateway a read, a preview, a write or a reset goes to,
// as a value. Built from a row of the device list (or a typed address); the
// flows take it and pass it on instead of looking a row up again.

#include <cstdint>
#include <optional>
#include <string>

#include "flow/configuration_mode.h"
#include "model/gateway_models.h"
#include "model/gateway_record.h"

namespace kvr {

struct GatewayTarget {
    std::string address;  // dotted address every exchange connects to
    std::string name;     // GBK network name; empty when not known
    std::uint32_t modelCode = kModelCodeKvr640Slim;
    std::string firmware;  // "1.2", as files write it; empty when not known
    bool userProtected = false;        // the user configuration needs a password
    bool backgroundProtected = false;  // the background configuration needs one
    bool remoteAllowed = true;         // the DIP switch allows remote configuration
    std::string adapter;               // the adapter it was heard through, if any

    bool Protects(ConfigurationMode mode) const {
        return mode == ConfigurationMode::kBackground ? backgroundProtected : userProtected;
    }
    friend bool operator==(const GatewayTarget&, const GatewayTarget&) = default;
};

// The target of a row of the device list.
GatewayTarget TargetOf(const GatewayRecord& record);

// What the buttons act on for |row| of the list: the target of its gateway;
// none for no row (-1 or past the end) and for another model a broadcast
// search found ("其它设备"), which this utility does not configure.
std::optional<GatewayTarget> SelectableTarget(const DeviceList& devices, int row);

// "名称 (address)", or the address alone when the name is not known (GBK).
std::string TargetText(const GatewayTarget& target);

}  // namespace kvr
