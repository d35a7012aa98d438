/*
 * Carries out the end-of-editing choices after a load or on close. Every save sets closingSave to
 * 1 first, and saveSource is set to -1 before any save or download.
 */
#include "flow/save_or_download.h"

#include "flow/config_files.h"

namespace kvr {
namespace {

constexpr int kChoiceSave = 0;
constexpr int kChoiceDownload = 1;
constexpr int kChoiceDownloadAndSave = 2;

// Save with the closing-save flag: the working configuration as it is.
bool SaveAtEndOfEditing(FlowContext& context) {
    context.state.closingSave = 1;
    return SaveConfigurationFile(context);
}

}  // namespace

void RunLoadChoice(FlowContext& context) {
    AppState& state = context.state;
    const bool downloadAllowed = state.downloadTarget >= 0;
    const std::optional<int> choice = context.ui.ChooseSaveOrDownload(downloadAllowed);
    // Download choices count only when a download target exists. For example, with downloadTarget
    // -1 a choice of 1 is treated like a cancel and sets applyResult to 0.
    const bool valid = choice && (*choice == kChoiceSave ||
                                  (downloadAllowed && (*choice == kChoiceDownload ||
                                                       *choice == kChoiceDownloadAndSave)));
    if (!valid) {
        state.applyResult = 0;
        return;
    }

    state.saveSource = -1;
    switch (*choice) {
        case kChoiceSave:
            if (SaveAtEndOfEditing(context)) {
                state.ReleaseConfiguration();
                state.applyResult = 1;
            } else {
                state.applyResult = 0;  // nothing written: keep the edits and the sheet
            }
            break;
        case kChoiceDownload:
            context.gateway.writeConfiguration();
            break;
        case kChoiceDownloadAndSave:
            // The save's own result is not consulted here. Whether the configuration is released
            // depends on applyResult after the write.
            SaveAtEndOfEditing(context);
            context.gateway.writeConfiguration();
            if (state.applyResult != 0) state.ReleaseConfiguration();
            break;
    }
}

void RunCloseChoice(FlowContext& context) {
    if (context.ui.AskSaveChangedConfiguration()) {
        context.state.saveSource = -1;
        SaveAtEndOfEditing(context);
    }
    // The configuration is released whether or not the user saved.
    context.state.ReleaseConfiguration();
}

}  // namespace kvr
