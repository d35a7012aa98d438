#pragma once
// ReadConfiguration: fetches the selected gateway's configuration, user
// (mode 0) or background (mode 1), into a new working configuration.

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

// True when the configuration was read; every failure has shown its message
// (or ends silently where nothing is worth saying). From the point where the
// working configuration is replaced, a failed read leaves one with defaults.
bool ReadConfiguration(AppState& state, UserInterface& ui, int mode);

}  // namespace kvr
