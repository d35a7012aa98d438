/*
 * Reads the selected gateway's configuration in |mode|. Only on success does it set the caption
 * and show the sheet, passing the mode as "1" for background and "0" otherwise.
 */
#include "flow/editing_flow.h"

#include "flow/config_sheet.h"
#include "flow/read_configuration.h"
#include "res/text_ids.h"

namespace kvr {

void OpenConfiguration(AppState& state, UserInterface& ui, int mode) {
    if (!ReadConfiguration(state, ui, mode)) return;  // its messages have been shown
    const bool background = mode == kBackgroundMode;
    state.configCaption =
        Text(background ? text::kBackgroundConfiguration : text::kUserConfiguration);
    ShowConfigSheet(state, ui, background ? "1" : "0");
}

}  // namespace kvr
