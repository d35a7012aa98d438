#pragma once
// RemoteReset: after a confirmed write, asks "是否复位远程设备?" and on OK
// sends the reset command to the selected gateway on its own connection.

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

enum class ResetResult {
    kNotSent,    // no gateway selected, remote configuration forbidden, or declined
    kConfirmed,  // the gateway confirmed the reset
    kFailed,     // the exchange failed (its message, if it has one, was shown)
};

// Nothing when no gateway is selected; the DIP-switch message when its record
// forbids remote configuration; otherwise the confirmation and the exchange.
// Some failures (a send that fails) show no message; the result tells them.
ResetResult RemoteReset(AppState& state, UserInterface& ui);

}  // namespace kvr
