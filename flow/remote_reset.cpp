/*
 * Checks the selected gateway's record and asks for confirmation, then sends the reset and maps
 * the exchange outcome to a ResetResult.
 */
#include "flow/remote_reset.h"

#include "protocol/reset_exchange.h"
#include "res/text_ids.h"

namespace kvr {

ResetResult RemoteReset(AppState& state, UserInterface& ui) {
    const CEquipment* device = DeviceAt(state.devices, state.selectedDevice);
    if (device == nullptr) return ResetResult::kNotSent;
    if (device->m_strRemote == Text(text::kRemoteForbiddenResetCheck)) {
        ui.ShowMessage(text::kRemoteForbiddenReset);
        return ResetResult::kNotSent;
    }
    const std::string address = device->m_strIP;
    if (!ui.ConfirmRemoteReset()) return ResetResult::kNotSent;
    // The selection is looked up again after the dialog, while the address sent is the one read
    // before it.
    if (DeviceAt(state.devices, state.selectedDevice) == nullptr) return ResetResult::kNotSent;

    proto::Outcome outcome;
    ui.RunBlocking([&] { outcome = proto::ResetGateway(address); });
    if (outcome.message != proto::kNoMessage) ui.ShowMessage(outcome.message);
    return outcome.ok() ? ResetResult::kConfirmed : ResetResult::kFailed;
}

}  // namespace kvr
