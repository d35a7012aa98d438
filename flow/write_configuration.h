#pragma once
// WriteConfiguration ("下载"): sends a configuration to a gateway.

#include <string>

#include "flow/configuration_mode.h"
#include "flow/operation_outcome.h"
#include "model/configuration.h"
#include "protocol/socket.h"
#include "protocol/tcp_exchange.h"

namespace kvr {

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

}  // namespace kvr
