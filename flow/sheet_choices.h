#pragma once
// The two dialogs with which an editing run ends, as the sheet's OK and Cancel
// paths call them: the save-or-download choice and the configuration-changed
// prompt. Both ask the user through the UserInterface seam and act on the
// answer themselves.

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

// The save-or-download choice (SaveOrDownloadDialog): saves the working configuration to a
// file, writes it to the gateway, or both, and sets state.applyResult (0 when
// the choice was cancelled or the write failed).
void RunSaveOrDownloadChoice(AppState& state, UserInterface& ui);

// The configuration-changed prompt (SaveChangesDialog): saves on "yes"; releases the
// working configuration on either answer.
void RunConfigurationChangedPrompt(AppState& state, UserInterface& ui);

}  // namespace kvr
