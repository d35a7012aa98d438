/*
 * Builds the sheet's caption and the download target's label from the application state; both fall
 * back to the bare address when no device record is found or the record sits at another address.
 */
#include "flow/sheet_caption.h"

#include "flow/gateway_flows.h"
#include "flow/gateway_target.h"

namespace kvr {
namespace {

// "名称 (address)" for |device| when it is at |address|, else the address.
std::string GatewayText(const GatewayRecord* device, const std::string& address) {
    if (device == nullptr || device->address != address) return address;
    return TargetText(TargetOf(*device));
}

}  // namespace

std::string SheetCaption(const AppState& state) {
    // A configuration not read from a gateway, or one with no selected address, shows the caption
    // alone.
    if (!WasReadFromGateway(state) || state.selectedAddress.empty()) return state.configCaption;
    return state.configCaption + " - " + GatewayText(state.SelectedDevice(), state.selectedAddress);
}

std::string DownloadTargetText(const AppState& state) {
    if (state.selectedAddress.empty()) return {};
    // The device comes from the download target rather than from the selection, while the address
    // stays the selected one.
    return GatewayText(RecordAt(state.devices, state.downloadTarget), state.selectedAddress);
}

}  // namespace kvr
