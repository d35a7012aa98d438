#pragma once
// The password steps of the window's read and write: the prompt, where every
// confirmation sends the typed password on a fresh connection, and the
// re-sending of the stored password.

#include <optional>
#include <string>

#include "flow/app_state.h"
#include "flow/user_interface.h"
#include "protocol/socket.h"

namespace kvr {

// Runs the prompt for |mode| against |address|. A password with a character
// GBK cannot encode is refused unsent (the prompt stays open); an attempt
// without an answer says why and keeps the prompt open; the first answer closes it. Every
// password that reached the gateway becomes the stored password. Returns the
// connection the accepted password left open, and sets the mode's verified
// flag; nullopt when the user cancelled (nothing said) or after "密码错误".
std::optional<net::Socket> PromptForPassword(AppState& state, UserInterface& ui,
                                             const std::string& address, ConfigurationMode mode);

// Sends the stored password again on a fresh connection to the selected
// address. Returns the open connection, or nullopt after the failure's
// message.
std::optional<net::Socket> SendStoredPassword(AppState& state, UserInterface& ui,
                                              ConfigurationMode mode);

}  // namespace kvr
