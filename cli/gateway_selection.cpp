/*
 * Selects a gateway by searching one address, then clicking the one row that search yields, which
 * leaves state.devices and the selection as the operations use them. The search runs while the
 * DiscoveryPortLock is held. The reply's own address is compared with the address asked for, and
 * only then is the list moved into the state. PasswordNeeded reads the selected record's password
 * column for a mode.
 */
#include "cli/gateway_selection.h"

#include "flow/device_selection.h"
#include "protocol/discovery.h"
#include "res/gbk.h"
#include "res/text_ids.h"

namespace kvr::cli {

bool SelectGatewayAt(AppState& state, const std::string& address, DiscoveryPortLock& port,
                     std::string& problem) {
    // The address is recorded before the search, so it stays set even when the selection fails.
    state.selectedAddress = address;
    DeviceList found;
    proto::AtAddressResult result;
    {
        // The lock is held only for the search; the scope releases it before the result is
        // examined.
        const auto held = port.Take();
        result = proto::SearchAtAddress(address, found);
    }
    switch (result) {
        case proto::AtAddressResult::kFound:
            break;
        case proto::AtAddressResult::kNoAddress:
            problem = "no address given";
            return false;
        case proto::AtAddressResult::kSocketError:
            problem = "the search could not use UDP port 10002 (is another KVR-508 running?)";
            return false;
        case proto::AtAddressResult::kNoReply:
            problem = "no gateway answered the search at this address";
            return false;
        case proto::AtAddressResult::kNotAReply:
            problem = "the answer to the search was not a gateway's reply";
            return false;
    }
    // The operations go to the address the record gives. A reply that names
    // another address would send the work to a gateway nobody named.
    if (found.front()->m_strIP != address) {
        problem = "the gateway that answered reports the address " + GbkToUtf8(found.front()->m_strIP);
        return false;
    }
    state.devices = std::move(found);
    // The row clicked is row 0, the record whose address was just compared.
    switch (ClickDeviceRow(state, 0)) {
        case RowClick::kSelected:
            return true;
        case RowClick::kUnsupported:
            problem = GbkToUtf8(Text(text::kOtherDevice)) + ": not a gateway this utility configures";
            return false;
        case RowClick::kNothing:
            break;
    }
    // kNothing, where the click selected no row, ends with the same message as a search nobody
    // answered.
    problem = "no gateway answered the search at this address";
    return false;
}

bool PasswordNeeded(const AppState& state, int mode) {
    // Without a record at selectedDevice, no password is reported as needed.
    const CEquipment* device = DeviceAt(state.devices, state.selectedDevice);
    if (device == nullptr) return false;
    const std::string& column = mode == kBackgroundMode ? device->m_strAdminPwd : device->m_strUserPwd;
    // Only the exact kPasswordYesRowCheck text counts as protected; any other text, an empty one
    // included, means no password.
    return column == Text(text::kPasswordYesRowCheck);
}

}  // namespace kvr::cli
