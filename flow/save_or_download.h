#pragma once
// The two dialogs with which an editing run ends, acting on the user's
// answer: the save-or-download choice (SaveOrDownloadDialog) after OK in the sheet, and the
// configuration-changed prompt (SaveChangesDialog) after Cancel with changes.

#include "flow/flow_context.h"

namespace kvr {

// SaveOrDownloadDialog. "保存" saves the working configuration and releases it; "下载"
// writes it to the gateway; "下载并保存" saves first and then writes. The
// apply result flag tells the sheet whether it may close: 0 when the choice
// was cancelled, when a save-only choice wrote no file, or when the write
// failed. The working configuration is released only after what was asked
// for succeeded, so no edit is lost while the sheet stays open. The download
// choices are offered only once a row was clicked.
void RunLoadChoice(FlowContext& context);

// SaveChangesDialog. "是" saves the working configuration; on either answer it is
// released.
void RunCloseChoice(FlowContext& context);

}  // namespace kvr
