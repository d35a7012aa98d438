#pragma once
// The preview before "下载": reads what the target gateway holds in the
// session's mode, exactly as a read does (the password exchange and the read
// on a connection of their own, since a gateway takes one exchange after a
// password), and shows the user what the write would change. The write that
// may follow makes its own connection and password exchange.

#include <optional>
#include <string>

#include "flow/app_state.h"
#include "flow/edit_session.h"
#include "flow/gateway_target.h"
#include "flow/user_interface.h"

namespace kvr {

struct PreviewDecision {
    bool write = false;  // the user confirmed the changes, or chose to write without them
    // The password the preview's prompt had accepted (GBK): the write sends
    // it again instead of prompting a second time.
    std::optional<std::string> password;
};

// A protected mode uses the password given in |session| for |target|, or
// asks for it here, once. A cancelled or refused prompt ends the download,
// as it does without the preview; so does the user's cancel of the read. A
// failed exchange or read asks whether to write anyway. The dialog's box,
// when cleared, turns the preview off for the next downloads.
PreviewDecision PreviewWrite(AppState& state, UserInterface& ui, const EditSession& session,
                             const GatewayTarget& target);

}  // namespace kvr
