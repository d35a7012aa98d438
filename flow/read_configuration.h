#pragma once
// ReadConfiguration: fetches a gateway's user or background configuration.

#include <memory>

#include "flow/configuration_mode.h"
#include "flow/gateway_target.h"
#include "flow/operation_outcome.h"
#include "model/configuration.h"
#include "protocol/socket.h"
#include "protocol/tcp_exchange.h"

namespace kvr {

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

}  // namespace kvr
