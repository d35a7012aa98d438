#include "flow/device_selection.h"

#include "flow/gateway_facts.h"

namespace kvr {

RowClick ClickDeviceRow(AppState& state, int row) {
    const CEquipment* device = DeviceAt(state.devices, row);
    if (device == nullptr) return RowClick::kNothing;
    if (IsOtherDevice(*device)) return RowClick::kUnsupported;
    state.selectedDevice = row;
    state.downloadTarget = row;
    state.saveSource = row;
    const GatewayFacts facts = FactsOf(*device);
    state.userPasswordVerified = facts.userPasswordNeeded;
    state.backgroundPasswordVerified = facts.backgroundPasswordNeeded;
    state.selectedAddress = facts.address;
    return RowClick::kSelected;
}

void DeselectDevice(AppState& state) { state.selectedDevice = -1; }

void EndSearch(AppState& state) { DeselectDevice(state); }

}  // namespace kvr
