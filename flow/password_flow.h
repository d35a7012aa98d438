#pragma once
// The password prompt with its exchange: every confirmation sends the typed
// password on a fresh connection; the prompt closes once an answer arrived,
// and the acceptance rule then decides. Used by the read and the write.

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

enum class PasswordCheck {
    kCancelled,  // the user cancelled the prompt: no message
    kRefused,    // "密码错误" shown, the connection closed
    kAccepted,   // the mode's verified flag set; the connection is the validated connection
};

// Runs the prompt for |mode|; the connection goes to the selected address.
// The password answer is cleared afterwards, whatever the outcome.
PasswordCheck ValidatePasswordWithPrompt(AppState& state, UserInterface& ui, int mode);

}  // namespace kvr
