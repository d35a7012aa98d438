#pragma once
// WriteConfiguration ("下载"): sends the working configuration to the gateway
// at the selected address in the current configuration mode, authenticating
// first when the gateway protects the mode, then offers the remote reset.

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

// The outcome is the apply result flag: 1 when the gateway confirmed the
// write, 0 otherwise (the failure's message has been shown). Also returned.
bool WriteConfiguration(AppState& state, UserInterface& ui);

}  // namespace kvr
