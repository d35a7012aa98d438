#pragma once
// The operations on one gateway, each a plain function that returns its
// outcome: the password exchange that opens a protected mode, the read of a
// configuration, its write ("下载") and the remote reset. Each maps the kind
// of protocol failure to its own message here, in one place per operation;
// the flows show the messages.

#include <memory>
#include <string>

#include "flow/configuration_mode.h"
#include "flow/gateway_target.h"
#include "flow/operation_outcome.h"
#include "model/configuration.h"
#include "protocol/socket.h"
#include "protocol/tcp_exchange.h"

namespace kvr {

// ---- the password exchange
// The password goes out on a fresh connection; the connection stays open
// when the gateway accepts it, for the read or write that follows.

struct Authentication {
    // Failing step kPassword: no connection (kNotConnected, with
    // |notConnectedMessage|), no answer (kExchange), "密码错误" when the
    // answer refuses the password (kRefused), or the user's cancel.
    OperationOutcome outcome;
    bool answered = false;   // an answer arrived, accepting or refusing
    net::Socket connection;  // open when the password was accepted
};

Authentication Authenticate(const std::string& address, ConfigurationMode mode,
                            const std::string& password, TextId notConnectedMessage,
                            const proto::ExchangeSettings& settings);

// ---- the read

struct ReadResult {
    // Failing step kRead: remote configuration forbidden (kForbidden), a model
    // whose block layout is unknown (kUnsupported), no connection, a bad
    // reply, or the user's cancel (kCancelled, no message).
    OperationOutcome outcome;
    // The configuration read. Once the checks of the gateway's record have
    // passed, the read starts a fresh configuration and gives it even when the
    // exchange then fails (it then holds defaults); null before that point,
    // and null when the user cancelled the exchange (no message then).
    std::unique_ptr<CConfiguration> configuration;
};

// |connection| is the one an accepted password left open when the gateway
// protects |mode|; without one the read connects by itself. Either way the
// connection is closed when the read returns.
ReadResult ReadConfiguration(const GatewayTarget& gateway, ConfigurationMode mode,
                             const proto::ExchangeSettings& settings, net::Socket connection = {});

// ---- the write

// Failing step kWrite with kUnsupported when the configuration's model
// has no known block layout: such a configuration is never sent. Checked
// before anything else happens, the password prompt included.
OperationOutcome CheckWritable(const CConfiguration& configuration);

// Writes |configuration| in |mode| and waits for the gateway's answer.
// |connection| is the one an accepted password left open when the gateway
// protects |mode|; without one the write connects by itself. Failing step
// kWrite: the model check, no connection, the send, no answer, a refusal,
// or the user's cancel (kCancelled, no message).
OperationOutcome WriteConfiguration(const std::string& address, ConfigurationMode mode,
                                    const CConfiguration& configuration,
                                    const proto::ExchangeSettings& settings,
                                    net::Socket connection = {});

// ---- the remote reset, on a connection of its own; the gateway restarts
// with the configuration it has stored.

// Failing step kReset: no connection, or no confirming answer. A send that
// fails says nothing (no message), nor does the user's cancel (kCancelled).
OperationOutcome ResetGateway(const std::string& address, const proto::ExchangeSettings& settings);

}  // namespace kvr
