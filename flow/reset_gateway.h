#pragma once
// ResetGateway: the remote reset, on a connection of its own. The gateway
// restarts with the configuration it has stored.

#include <string>

#include "flow/operation_outcome.h"
#include "protocol/tcp_exchange.h"

namespace kvr {

// Failing step kReset: no connection, or no confirming answer. A send that
// fails says nothing (no message), nor does the user's cancel (kCancelled).
OperationOutcome ResetGateway(const std::string& address, const proto::ExchangeSettings& settings);

}  // namespace kvr
