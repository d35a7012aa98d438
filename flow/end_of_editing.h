#pragma once
// How an editing run ends: the sheet's OK and Cancel, after the pages have
// stored their fields.

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

// OK: the save-or-download choice and what it asks for. "保存" saves the
// working configuration and releases it; "下载" writes it to the gateway;
// "下载并保存" saves first and then writes, releasing it once the write was
// confirmed. The download choices are offered only once a row was clicked.
// The changed flag is clear afterwards. Returns true when the sheet may
// close: what was chosen succeeded, or there is no working configuration
// left to edit. A cancelled choice, a save that wrote nothing or a failed
// write keeps the sheet open on the edits.
bool FinishEditing(AppState& state, UserInterface& ui);

// Cancel (also Escape and the close box): after a change the question
// "配置已更改，是否保存配置？" and on yes the save; then the working
// configuration is discarded and the changed flag cleared, and the sheet
// closes (true). When the user asked for the save and it wrote nothing (the
// save dialog was cancelled, or the file could not be written) the working
// configuration, its edits and the changed flag stay, and the sheet stays
// open (false).
bool CancelEditing(AppState& state, UserInterface& ui);

}  // namespace kvr
