#pragma once
// The configuration editing flow: opening a gateway's configuration from the
// main window (read, caption, sheet).

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

// Button 1087 or a double click (mode 0), button 1021 (mode 1): reads the
// selected gateway's configuration and, when that worked, shows it in the
// sheet under the caption "用户参数配置" or "后台参数配置".
void OpenConfiguration(AppState& state, UserInterface& ui, int mode);

}  // namespace kvr
