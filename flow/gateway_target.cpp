/*
 * Builds the GatewayTarget value the flows carry from a device-list record, decides which row the
 * buttons may act on, and formats a target as caption text; SelectableTarget checks a row's index
 * and model, then builds the target through TargetOf.
 */
#include "flow/gateway_target.h"

#include "model/gateway_record_text.h"

namespace kvr {

GatewayTarget TargetOf(const GatewayRecord& record) {
    GatewayTarget target;
    target.address = record.address;
    // The name as the list shows it, so that a caption names the gateway as
    // its row does.
    target.name = NameText(record);
    target.modelCode = record.modelCode;
    target.firmware = FirmwareText(record);
    target.userProtected = record.userPassword;
    target.backgroundProtected = record.backgroundPassword;
    target.remoteAllowed = record.remoteAllowed;
    target.adapter = record.adapter;
    return target;
}

std::string TargetText(const GatewayTarget& target) {
    if (target.name.empty()) return target.address;
    return target.name + " (" + target.address + ")";
}

std::optional<GatewayTarget> SelectableTarget(const DeviceList& devices, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= devices.size()) return std::nullopt;
    const GatewayRecord& record = devices[static_cast<std::size_t>(row)];
    // A row is refused only when it was neither found at its address nor of a configurable model;
    // either one alone keeps it.
    if (!record.foundAtAddress && !IsConfigurableModel(record.modelCode)) return std::nullopt;
    return TargetOf(record);
}

}  // namespace kvr
