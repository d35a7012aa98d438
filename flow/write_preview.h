#pragma once
// The preview before "下载": reads what the selected gateway holds in the
// working configuration's mode, exactly as a read does (the password exchange
// and the read on a connection of their own, since a gateway takes one
// exchange after a password), and shows the user what the write would change.
// The write that may follow makes its own connection and password exchange.

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

struct PreviewDecision {
    bool write = false;  // the user confirmed the changes, or chose to write without them
    // The preview's password prompt accepted a password: it is the stored
    // password now, and the write re-sends it instead of prompting again.
    bool passwordTyped = false;
};

// |passwordStored|: the stored password is the one the user gave for the
// mode (the working configuration was read from the gateway in this run);
// otherwise a protected mode asks for it here, once. A cancelled or refused
// prompt ends the download, as it does without the preview. A failed
// exchange or read asks whether to write anyway. The dialog's box, when
// cleared, turns the preview off for the next downloads.
PreviewDecision PreviewWrite(AppState& state, UserInterface& ui, bool passwordStored);

}  // namespace kvr
