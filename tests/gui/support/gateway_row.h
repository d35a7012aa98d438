#pragma once
// A row of the device list as a broadcast search lists it, for the tests
// that fill the main window's list by hand.

#include <cstdint>

#include "model/gateway_record.h"

namespace kvr::test {

// Another model's code: a broadcast search lists it as "其它设备".
inline constexpr std::uint32_t kOtherModel = 26511;

// The gateway "gw" at |address|, |position| in the search's order.
inline GatewayRecord GatewayRow(int position, std::uint32_t modelCode, const char* address,
                                bool userPassword) {
    GatewayRecord record;
    record.position = position;
    record.modelCode = modelCode;
    record.name = "gw";
    record.address = address;
    record.mac = {0x00, 0x1c, 0x50, 0xde, 0x00, 0x02};
    record.firmwareMajor = 1;
    record.userPassword = userPassword;
    return record;
}

}  // namespace kvr::test
