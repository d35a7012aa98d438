#include "flow/end_of_editing.h"

#include "flow/file_flows.h"
#include "flow/gateway_flows.h"

namespace kvr {
namespace {

// Asks the choice and carries it out; true when what was chosen succeeded.
bool CarryOutChoice(AppState& state, UserInterface& ui) {
    const bool downloadAllowed = state.downloadTarget >= 0;
    const std::optional<SaveOrDownload> choice = ui.ChooseSaveOrDownload(downloadAllowed);
    if (!choice) return false;
    if (*choice != SaveOrDownload::kSave && !downloadAllowed) return false;  // not offered

    state.saveSource = -1;  // the save writes the working configuration as it is
    switch (*choice) {
        case SaveOrDownload::kSave:
            if (!SaveWorkingConfiguration(state, ui)) return false;  // keep the edits and the sheet
            state.ReleaseConfiguration();
            return true;
        case SaveOrDownload::kDownload:
            return DownloadWorkingConfiguration(state, ui);
        case SaveOrDownload::kDownloadAndSave:
            SaveWorkingConfiguration(state, ui);  // the write follows whatever the save did
            if (!DownloadWorkingConfiguration(state, ui)) return false;
            state.ReleaseConfiguration();
            return true;
    }
    return false;
}

}  // namespace

bool FinishEditing(AppState& state, UserInterface& ui) {
    const bool done = CarryOutChoice(state, ui);
    state.configChanged = false;
    // Without a working configuration the pages have nothing left to edit.
    return done || !state.configuration;
}

bool CancelEditing(AppState& state, UserInterface& ui) {
    if (state.configChanged && ui.AskSaveChangedConfiguration()) {
        state.saveSource = -1;
        // A save dialog cancelled or a file not written: the edits stay.
        if (!SaveWorkingConfiguration(state, ui)) return false;
    }
    state.ReleaseConfiguration();
    state.configChanged = false;
    return true;
}

}  // namespace kvr
