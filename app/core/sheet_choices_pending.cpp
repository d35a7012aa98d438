// Minimal stand-ins for the save-or-download choice and the configuration-
// changed prompt: they ask the question and release the configuration, but do
// not save or write yet. The editing flow's full versions (saving through the
// Save operation, writing through WriteConfiguration) replace this file.
#include "app/core/sheet_choices.h"

namespace kvr {

void RunSaveOrDownloadChoice(AppState& state, UserInterface& ui) {
    const std::optional<int> choice = ui.ChooseSaveOrDownload(state.downloadTarget >= 0);
    if (!choice) {
        state.applyResult = 0;
        return;
    }
    state.applyResult = 1;
    state.ReleaseConfiguration();
}

void RunConfigurationChangedPrompt(AppState& state, UserInterface& ui) {
    ui.AskSaveChangedConfiguration();
    state.ReleaseConfiguration();
}

}  // namespace kvr
