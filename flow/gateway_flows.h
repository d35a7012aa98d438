#pragma once
// The window's gateway flows: the read behind the configuration buttons, the
// write ("下载") at the end of editing, and the remote reset offered after
// it. Each composes the operations with the prompts and messages in the order
// the user sees them; messages are shown here, never by the operations.

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

// Reads the selected gateway's configuration in |mode| into the working
// configuration: the password prompt when the gateway protects the mode, then
// the read on the connection the prompt left open. True when it was read;
// every failure has shown its message (or ends silently where nothing is
// worth saying). From the point where the read starts a fresh configuration,
// a failed read leaves one with defaults as the working configuration.
bool ReadSelectedGateway(AppState& state, UserInterface& ui, ConfigurationMode mode);

// True when the working configuration was read from a gateway in this run
// (not made by New or Open).
bool WasReadFromGateway(const AppState& state);

// The user configuration button or a double click on a row (user mode), the
// background configuration button (background mode): reads the selected
// gateway's configuration and, when that worked, shows it in the sheet under
// the caption "用户参数配置" or "后台参数配置".
void EditGatewayConfiguration(AppState& state, UserInterface& ui, ConfigurationMode mode);

// "下载": writes the working configuration in the configuration mode to the
// selected address, authenticating first when the mode is protected: the
// stored password again when the configuration was read from the gateway in
// this run, the prompt otherwise. With the preview on (AppState), the
// gateway's configuration is read first and the changes shown; nothing is
// written unless the user confirms (see PreviewWrite). After a confirmed
// write it offers the remote reset. True when the gateway confirmed the
// write.
bool DownloadWorkingConfiguration(AppState& state, UserInterface& ui);

enum class ResetResult {
    kNotSent,    // no gateway selected, remote configuration forbidden, or declined
    kConfirmed,  // the gateway confirmed the reset
    kFailed,     // the exchange failed (its message, if it has one, was shown)
};

// "是否复位远程设备?" for the selected gateway and, on OK, the reset. Nothing
// when no gateway is selected; the DIP-switch message when its record forbids
// remote configuration.
ResetResult OfferRemoteReset(AppState& state, UserInterface& ui);

}  // namespace kvr
