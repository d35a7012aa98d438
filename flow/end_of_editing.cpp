/*
 * Ends an editing run by calling SaveSession and DownloadSession. The boolean each function
 * returns tells the caller whether the sheet may close.
 */
#include "flow/end_of_editing.h"

#include "flow/file_flows.h"
#include "flow/gateway_flows.h"

namespace kvr {

bool FinishEditing(AppState& state, UserInterface& ui, EditSession& session,
                   const std::optional<GatewayTarget>& downloadTarget) {
    const std::optional<SaveOrDownload> choice = ui.ChooseSaveOrDownload(downloadTarget);
    if (!choice) return false;
    // This guard ensures *downloadTarget below is dereferenced only when a target exists, even if
    // the UI returned a download choice without one.
    if (*choice != SaveOrDownload::kSave && !downloadTarget) return false;  // not offered

    switch (*choice) {
        case SaveOrDownload::kSave:
            return SaveSession(state, ui, session, downloadTarget);
        case SaveOrDownload::kDownload:
            return DownloadSession(state, ui, session, *downloadTarget);
        case SaveOrDownload::kDownloadAndSave:
            // The save's result is ignored, so the download's result alone decides whether the
            // sheet closes.
            SaveSession(state, ui, session, downloadTarget);  // the write follows whatever the save did
            return DownloadSession(state, ui, session, *downloadTarget);
    }
    return false;
}

bool CancelEditing(AppState& state, UserInterface& ui, EditSession& session,
                   const std::optional<GatewayTarget>& downloadTarget) {
    // An unchanged session closes without the question, and answering no also closes it.
    if (session.Changed() && ui.AskSaveChangedConfiguration()) {
        // A save dialog cancelled or a file not written: the edits stay.
        if (!SaveSession(state, ui, session, downloadTarget)) return false;
    }
    return true;
}

}  // namespace kvr
