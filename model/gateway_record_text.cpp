/*
 * Turns a typed gateway record into the texts of one device-list row. Numbers are formatted with
 * snprintf, and fixed words come from the text table in the interface language. The model table
 * decides between a model's own name and the other-device or unsupported texts. DeviceRowTexts
 * gathers seven of these cells in column order.
 */
#include "model/gateway_record_text.h"

#include <cstdio>

#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {

std::string MacText(const std::array<std::uint8_t, 6>& mac) {
    // Six two-digit groups and five dashes take 17 bytes plus the terminator, so 18 bytes never
    // truncate.
    char text[18];
    std::snprintf(text, sizeof text, "%02x-%02x-%02x-%02x-%02x-%02x", mac[0], mac[1], mac[2],
                  mac[3], mac[4], mac[5]);
    return text;
}

std::string FirmwareText(std::uint16_t major, std::uint16_t minor) {
    // Two uint16_t values of up to 65535 make at most 11 characters plus the terminator, within 16
    // bytes.
    char text[16];
    std::snprintf(text, sizeof text, "%d.%d", major, minor);
    return text;
}

std::string NumberText(const GatewayRecord& record) {
    if (record.foundAtAddress) return "1";
    char text[16];
    std::snprintf(text, sizeof text, "%2d", record.position);
    return text;
}

std::string NameText(const GatewayRecord& record) {
    if (!IsConfigurableModel(record.modelCode)) return Text(text::kUnsupportedDevice);
    return record.name;
}

std::string ModelText(const GatewayRecord& record) {
    if (IsConfigurableModel(record.modelCode)) {
        // The dereference relies on IsConfigurableModel having just found this code's entry.
        return std::string(FindGatewayModel(record.modelCode)->name);
    }
    // Only for an unknown model does the text depend on how the gateway was found.
    return Text(record.foundAtAddress ? text::kUnsupportedDevice : text::kOtherDevice);
}

std::string MacText(const GatewayRecord& record) { return MacText(record.mac); }

std::string FirmwareText(const GatewayRecord& record) {
    return FirmwareText(record.firmwareMajor, record.firmwareMinor);
}

std::string UserPasswordText(const GatewayRecord& record) {
    return Text(record.userPassword ? text::kPasswordYes : text::kPasswordNo);
}

std::string BackgroundPasswordText(const GatewayRecord& record) {
    return Text(record.backgroundPassword ? text::kPasswordYes : text::kPasswordNo);
}

std::string RemoteText(const GatewayRecord& record) {
    return Text(record.remoteAllowed ? text::kRemoteAllowed : text::kRemoteForbidden);
}

std::string AdapterCellText(const GatewayRecord& record) {
    if (record.adapter.empty()) return {};
    std::string text = record.adapter + " " + record.adapterAddress;
    if (record.outsideAdapterSubnet) text += Text(text::kOutsideAdapterSubnet);
    return text;
}

std::array<std::string, 7> DeviceRowTexts(const GatewayRecord& record) {
    return {NumberText(record),  NameText(record),     ModelText(record),
            record.address,      MacText(record),      FirmwareText(record),
            UserPasswordText(record)};
}

}  // namespace kvr
