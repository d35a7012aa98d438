#include "flow/device_selection.h"

#include "res/text_ids.h"

namespace kvr {

RowClick ClickDeviceRow(AppState& state, int row) {
    const CEquipment* device = DeviceAt(state.devices, row);
    if (device == nullptr) return RowClick::kNothing;
    if (device->m_strModel == Text(text::kOtherDevice)) return RowClick::kUnsupported;
    state.selectedDevice = row;
    state.downloadTarget = row;
    state.saveSource = row;
    const std::string yes = Text(text::kPasswordYesRowCheck);
    state.userPasswordVerified = device->m_strUserPwd == yes;
    state.backgroundPasswordVerified = device->m_strAdminPwd == yes;
    state.selectedAddress = device->m_strIP;
    return RowClick::kSelected;
}

void EndSearch(AppState& state) { state.selectedDevice = -1; }

}  // namespace kvr
