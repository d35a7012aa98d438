#pragma once
// GatewayRecord: one gateway as a search found it, typed as the discovery
// reply carries it (model code, flags, numbers), plus the adapter its reply
// came through. Words for the list, the files and the command line are made
// from it where they are shown (model/gateway_record_text.h); nothing decides
// anything by comparing such words.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/gateway_models.h"

namespace kvr {

// Every member has an initializer, so that a record can be written with
// designated initializers naming only what differs.
struct GatewayRecord {
    // Its place among the replies to one broadcast search, from 1; a search
    // at one address always finds its gateway as number 1.
    int position = 1;
    // Found by the search at one address (its list texts differ a little from
    // a broadcast search's).
    bool foundAtAddress = false;
    std::uint32_t modelCode = kModelCodeKvr640Slim;
    std::string name{};     // GBK bytes, as the gateway sent them (at most 20)
    std::string address{};  // dotted IPv4 address the gateway answered from
    std::array<std::uint8_t, 6> mac{};
    std::uint16_t firmwareMajor = 0;
    std::uint16_t firmwareMinor = 0;
    bool userPassword = false;        // the user configuration is protected
    bool backgroundPassword = false;  // the background configuration is protected
    bool remoteAllowed = true;        // the DIP switch allows remote configuration
    // The adapter a broadcast search heard it through (empty for a search at
    // an address), that adapter's dotted address, and whether the gateway's
    // address lies outside that adapter's subnet (reading it may fail until
    // one of the two addresses is changed).
    std::string adapter{};
    std::string adapterAddress{};
    bool outsideAdapterSubnet = false;

    friend bool operator==(const GatewayRecord&, const GatewayRecord&) = default;
};

// A broadcast search lists only the models this utility configures as
// gateways; any other model it hears is an other device ("其它设备"), which
// cannot be selected. A search at an address always lists a gateway.
inline bool IsOtherDevice(const GatewayRecord& record) {
    return !record.foundAtAddress && !IsConfigurableModel(record.modelCode);
}

// The gateways of the last search in arrival order; row i shows record i.
using DeviceList = std::vector<GatewayRecord>;

// The record at |row| of |devices|, or null when the row is -1 or past the
// end.
inline const GatewayRecord* RecordAt(const DeviceList& devices, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= devices.size()) return nullptr;
    return &devices[static_cast<std::size_t>(row)];
}

}  // namespace kvr
