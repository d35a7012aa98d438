#include "flow/sheet_paths.h"

#include "flow/sheet_choices.h"

namespace kvr {

bool SheetOkPath(AppState& state, UserInterface& ui) {
    RunSaveOrDownloadChoice(state, ui);
    state.configChanged = 0;
    // Without a verified password for this mode (checked after the choice,
    // whose write may have verified one) the sheet owns the validated
    // connection; one that the read or the write already closed stays closed.
    if (!state.PasswordVerifiedOfMode() && state.validatedConnection.valid()) {
        state.validatedConnection.Close();
    }
    // A choice that saved the file released the configuration even when its
    // write failed; the pages would have nothing left to edit, so the sheet
    // closes then.
    if (!state.configuration) return true;
    return state.applyResult != 0;
}

void SheetCancelPath(AppState& state, UserInterface& ui) {
    const bool ownsConnection = state.PasswordVerifiedOfMode();
    if (state.configChanged != 0) RunConfigurationChangedPrompt(state, ui);
    state.ReleaseConfiguration();
    state.configChanged = 0;
    if (ownsConnection && state.validatedConnection.valid()) state.validatedConnection.Close();
}

}  // namespace kvr
