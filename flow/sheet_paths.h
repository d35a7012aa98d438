#pragma once
// The two ways out of the configuration sheet, without the widgets: the OK
// path (after the current page accepted its values) and the Cancel path.

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

// Runs the save-or-download choice, clears the configuration changed flag and
// closes the validated connection when the sheet took it over (the verified
// flag of the mode is false). Returns true when the sheet may close: the
// choice succeeded, or nothing is left to edit because the choice released
// the working configuration.
bool SheetOkPath(AppState& state, UserInterface& ui);

// Asks whether to save when something was changed, discards the working
// configuration, clears the configuration changed flag and closes the
// validated connection when the sheet took it over (the verified flag of the
// mode is true).
void SheetCancelPath(AppState& state, UserInterface& ui);

}  // namespace kvr
