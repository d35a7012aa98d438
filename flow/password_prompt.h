#pragma once
// The password steps of the window's read, preview and write: the prompt,
// where every confirmation sends the typed password on a fresh connection,
// and the sending again of a password the user gave before.

#include <optional>
#include <string>

#include "flow/app_state.h"
#include "flow/gateway_target.h"
#include "flow/user_interface.h"
#include "protocol/socket.h"

namespace kvr {

// A password the gateway accepted, and the connection it left open for the
// read or write that follows.
struct AcceptedPassword {
    std::string password;  // GBK
    net::Socket connection;
};

// Runs the prompt for |mode| of |target|. A password with a character GBK
// cannot encode is refused unsent (the prompt stays open); an attempt
// without an answer says why and keeps the prompt open; the first answer
// closes it. nullopt when the user cancelled (nothing said) or after
// "密码错误".
std::optional<AcceptedPassword> PromptForPassword(AppState& state, UserInterface& ui,
                                                  const GatewayTarget& target,
                                                  ConfigurationMode mode);

// Sends |password| (GBK) again on a fresh connection to |target|. Returns the
// open connection, or nullopt after the failure's message (nothing is said
// when the user cancelled it).
std::optional<net::Socket> SendPasswordAgain(AppState& state, UserInterface& ui,
                                             const GatewayTarget& target, ConfigurationMode mode,
                                             const std::string& password);

}  // namespace kvr
