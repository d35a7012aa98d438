#pragma once
// Authenticate: the password exchange that opens a mode the gateway protects.
// The password goes out on a fresh connection; the connection stays open
// when the gateway accepts it, for the read or write that follows.

#include <string>

#include "flow/configuration_mode.h"
#include "flow/operation_outcome.h"
#include "protocol/socket.h"
#include "protocol/tcp_exchange.h"

namespace kvr {

struct Authentication {
    // Failing step kPassword: no connection (kNotConnected, with
    // |notConnectedMessage|), no answer (kExchange), "密码错误" when the
    // answer refuses the password (kRefused), or the user's cancel.
    OperationOutcome outcome;
    bool answered = false;        // an answer arrived, accepting or refusing
    bool reachedGateway = false;  // the connection was made: the password counts as sent
    net::Socket connection;       // open when the password was accepted
};

Authentication Authenticate(const std::string& address, ConfigurationMode mode,
                            const std::string& password, TextId notConnectedMessage,
                            const proto::ExchangeSettings& settings);

}  // namespace kvr
