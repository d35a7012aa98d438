/*
 * Handles a click on a device-list row. A valid, supported row becomes the selection, the download
 * target and the save source at once. The gateway's protection flags and address are copied into
 * the shared state.
 */
#include "flow/device_selection.h"

#include "flow/gateway_target.h"

namespace kvr {

RowClick ClickDeviceRow(AppState& state, int row) {
    const GatewayRecord* device = RecordAt(state.devices, row);
    if (device == nullptr) return RowClick::kNothing;
    // An "other device" row leaves every state field as it was.
    if (IsOtherDevice(*device)) return RowClick::kUnsupported;
    state.selectedDevice = row;
    state.downloadTarget = row;
    state.saveSource = row;
    const GatewayTarget target = TargetOf(*device);
    state.userPasswordVerified = target.userProtected;
    state.backgroundPasswordVerified = target.backgroundProtected;
    state.selectedAddress = target.address;
    return RowClick::kSelected;
}

void DeselectDevice(AppState& state) { state.selectedDevice = -1; }

// Ending a search only clears the selection; downloadTarget and saveSource keep the last clicked
// row.
void EndSearch(AppState& state) { DeselectDevice(state); }

}  // namespace kvr
