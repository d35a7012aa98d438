#pragma once
// The window's configuration file flows: New, Open and Save of the main
// window, and the save of an edit session that ends an editing run. Each
// takes the gateway the window shows as selected (none: nothing selected),
// which is where "下载" writes and whose identity a file records.

#include <optional>

#include "flow/app_state.h"
#include "flow/edit_session.h"
#include "flow/gateway_target.h"
#include "flow/user_interface.h"

namespace kvr {

// New: the type choice, and on OK the sheet on a new configuration of that
// type.
void CreateNewConfiguration(AppState& state, UserInterface& ui,
                            const std::optional<GatewayTarget>& selected);

// Open: refused for a selected gateway that forbids remote configuration;
// otherwise the chosen file fills a session captioned with the file name, in
// the mode the file declares, and the sheet opens on it. "文件不存在!" when the
// file cannot be read, and a message of its own for a FIFO, device or
// directory, which is never read (no sheet opens). A file without the type
// line of a configuration opens on the defaults, after a message that says
// so.
void OpenFileForEditing(AppState& state, UserInterface& ui,
                        const std::optional<GatewayTarget>& selected);

// Save in the main window: the type choice, the read of the selected gateway
// in that mode (a new configuration of that type when nothing is selected),
// then the save dialog and the file. True when the file was written.
bool SaveGatewayConfiguration(AppState& state, UserInterface& ui,
                              const std::optional<GatewayTarget>& selected);

// The save dialog and the file of |session|'s configuration as it is; the
// file records the identity of |selected|. The file replaces the chosen one
// only when it was written completely; a failure is reported. On success
// the session counts as saved (unchanged). True when the file was written.
bool SaveSession(AppState& state, UserInterface& ui, EditSession& session,
                 const std::optional<GatewayTarget>& selected);

}  // namespace kvr
