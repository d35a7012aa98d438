#pragma once
// The window's gateway flows: the read behind the configuration buttons, the
// write ("下载") at the end of editing, and the remote reset offered after
// it. Each takes the gateway it talks to as a GatewayTarget and composes the
// operations with the prompts and messages in the order the user sees them;
// messages are shown here, never by the operations.

#include <optional>

#include "flow/app_state.h"
#include "flow/edit_session.h"
#include "flow/gateway_target.h"
#include "flow/user_interface.h"

namespace kvr {

// Reads |target|'s configuration in |mode|: the password prompt when the
// gateway protects the mode, then the read on the connection the prompt left
// open. The session of what was read; nullopt once every failure has shown
// its message (or ended silently where nothing is worth saying, such as the
// user's own cancel).
std::optional<EditSession> ReadGateway(AppState& state, UserInterface& ui,
                                       const GatewayTarget& target, ConfigurationMode mode);

// The user configuration button or a double click on a row (user mode), the
// background configuration button (background mode): reads |target|'s
// configuration and, when that worked, shows it in the sheet, with |target|
// as the gateway "下载" writes to.
void EditGatewayConfiguration(AppState& state, UserInterface& ui, const GatewayTarget& target,
                              ConfigurationMode mode);

// "下载": writes |session|'s configuration to |target|, authenticating first
// when the gateway protects the mode: with the password given in this
// session when there is one for |target|, else through the prompt. With the
// preview on (AppState), the gateway's configuration is read first and the
// changes shown: "这些设置将被更改" lists them (nothing to change is said and
// needs "仍然写入"), a failed read asks whether to write anyway, and nothing is
// written unless the user confirms; the preview's own password prompt, when
// it asked, is the one the write sends again. After a confirmed write the
// session counts as unchanged and the remote reset is offered. True when the
// gateway confirmed the write.
bool DownloadSession(AppState& state, UserInterface& ui, EditSession& session,
                     const GatewayTarget& target);

enum class ResetResult {
    kNotSent,    // remote configuration forbidden, or declined
    kConfirmed,  // the gateway confirmed the reset
    kFailed,     // the exchange failed (its message, if it has one, was shown)
};

// "是否复位远程设备?" for |target| and, on OK, the reset; the DIP-switch
// message instead when |target| forbids remote configuration.
ResetResult OfferRemoteReset(AppState& state, UserInterface& ui, const GatewayTarget& target);

}  // namespace kvr
