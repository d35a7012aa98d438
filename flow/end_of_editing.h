#pragma once
// How an editing run ends: the sheet's OK and Cancel, after the pages have
// stored their fields into the session.

#include <optional>

#include "flow/app_state.h"
#include "flow/edit_session.h"
#include "flow/gateway_target.h"
#include "flow/user_interface.h"

namespace kvr {

// OK: the save-or-download choice and what it asks for. "保存" saves the
// session; "下载" writes it to |downloadTarget|; "下载并保存" saves first and
// then writes. The download choices are offered only with a target. Returns
// true when the sheet may close: what was chosen succeeded. A cancelled
// choice, a save that wrote nothing or a failed write keeps the sheet open
// on the edits.
bool FinishEditing(AppState& state, UserInterface& ui, EditSession& session,
                   const std::optional<GatewayTarget>& downloadTarget);

// Cancel (also Escape and the close box): when the session differs from what
// was loaded, saved or written last, the question "配置已更改，是否保存配置？"
// and on yes the save; then the sheet closes (true). When the user asked for
// the save and it wrote nothing (the save dialog was cancelled, or the file
// could not be written) the sheet stays open on the edits (false).
bool CancelEditing(AppState& state, UserInterface& ui, EditSession& session,
                   const std::optional<GatewayTarget>& downloadTarget);

}  // namespace kvr
