#pragma once
// What a row of the device list gives the buttons to act on.

#include <optional>

#include "flow/gateway_target.h"
#include "model/gateway_record.h"

namespace kvr {

// The gateway of |row|: none for no row (-1 or past the end) and for another
// model a broadcast search found ("其它设备"), which this utility does not
// configure.
std::optional<GatewayTarget> SelectableTarget(const DeviceList& devices, int row);

}  // namespace kvr
