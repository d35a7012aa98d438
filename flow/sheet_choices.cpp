// The sheet's end-of-editing choices with the program's gateway operations
// and file labels.
#include "flow/sheet_choices.h"

#include "flow/flow_context.h"
#include "flow/save_or_download.h"

namespace kvr {

void RunSaveOrDownloadChoice(AppState& state, UserInterface& ui) {
    FlowContext context = MakeFlowContext(state, ui);
    RunLoadChoice(context);
}

void RunConfigurationChangedPrompt(AppState& state, UserInterface& ui) {
    FlowContext context = MakeFlowContext(state, ui);
    RunCloseChoice(context);
}

}  // namespace kvr
