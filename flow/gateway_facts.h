#pragma once
// What the operations need to know about a gateway, taken from its discovery
// record: where it is, what it is, which modes it protects with a password
// and whether it forbids remote configuration. Each check compares the
// record's text with the text the step compares it with.

#include <string>

#include "flow/configuration_mode.h"
#include "model/equipment.h"

namespace kvr {

struct GatewayFacts {
    std::string address;  // dotted address the operations connect to
    std::string model;    // GBK model text of the record
    bool userPasswordNeeded = false;
    bool backgroundPasswordNeeded = false;
    bool remoteForbidden = false;  // the read refuses such a gateway

    bool PasswordNeeded(ConfigurationMode mode) const {
        return mode == ConfigurationMode::kBackground ? backgroundPasswordNeeded
                                                      : userPasswordNeeded;
    }
};

GatewayFacts FactsOf(const CEquipment& record);

// The "其它设备" rows: not a gateway this utility configures.
bool IsOtherDevice(const CEquipment& record);
// True when the record forbids remote configuration, as the remote reset and
// the opening of a file read it.
bool ForbidsRemoteReset(const CEquipment& record);
bool ForbidsOpeningFiles(const CEquipment& record);

}  // namespace kvr
