/*
 * Creates the working configuration if needed, sets the mode only for "0" or "1", then runs the
 * sheet.
 */
#include "flow/config_sheet.h"

namespace kvr {

void ShowConfigSheet(AppState& state, UserInterface& ui, std::string_view modeText) {
    state.EnsureConfiguration();
    if (modeText == "0") state.configMode = kUserMode;
    else if (modeText == "1") state.configMode = kBackgroundMode;
    ui.RunConfigSheet();
}

}  // namespace kvr
