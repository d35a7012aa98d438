#pragma once
// ShowConfigSheet: makes sure there is a working configuration, sets the
// configuration mode from its text, and runs the configuration sheet.

#include <string_view>

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

// |modeText| "0" is the user configuration and "1" the background
// configuration; any other text leaves the configuration mode as it is.
void ShowConfigSheet(AppState& state, UserInterface& ui, std::string_view modeText);

}  // namespace kvr
