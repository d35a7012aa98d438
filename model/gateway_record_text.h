#pragma once
// The words a gateway record is shown with: the cells of one row of the
// device list, which the command line prints and a file takes its firmware
// and network name from. Made here, from the typed record, in the interface
// language; nothing compares them. All texts are GBK bytes.

#include <array>
#include <cstdint>
#include <string>

#include "model/gateway_record.h"

namespace kvr {

// "%02x-%02x-%02x-%02x-%02x-%02x".
std::string MacText(const std::array<std::uint8_t, 6>& mac);
// "%d.%d".
std::string FirmwareText(std::uint16_t major, std::uint16_t minor);

// "%2d" of the position for a broadcast search ("12", " 1"); "1" for a search
// at an address.
std::string NumberText(const GatewayRecord& record);
// The network name the gateway sent, or "不支持设备" for a model this utility
// does not configure.
std::string NameText(const GatewayRecord& record);
// The model's name from the model table; for a model this utility does not
// configure "其它设备" (broadcast) or "不支持设备" (at an address).
std::string ModelText(const GatewayRecord& record);
std::string MacText(const GatewayRecord& record);
std::string FirmwareText(const GatewayRecord& record);
// "有" or "无" for the user and the background password.
std::string UserPasswordText(const GatewayRecord& record);
std::string BackgroundPasswordText(const GatewayRecord& record);
// "允许远程配置" or "禁止远程配置".
std::string RemoteText(const GatewayRecord& record);
// The adapter cell: "eth1 192.0.2.1", with a remark when the gateway's
// address is outside the adapter's subnet; empty when the record names no
// adapter.
std::string AdapterCellText(const GatewayRecord& record);

// The first seven cells of the device list's row, left to right: number,
// name, model, address, MAC, firmware, user password (the adapter cell
// follows them).
std::array<std::string, 7> DeviceRowTexts(const GatewayRecord& record);

}  // namespace kvr
