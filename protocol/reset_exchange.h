#pragma once
// The remote reset on its own connection: connect, send command 10, receive
// the 16-byte answer, close.

#include <string_view>

#include "protocol/outcome.h"
#include "protocol/tcp_exchange.h"

namespace kvr::proto {

// Failures: those of OpenAndConnect, kSend, kReceive when no answer came (or
// kCancelled), kWrongAnswer for an answer without 00 00 00 0A.
Outcome ResetGateway(std::string_view address, const ExchangeSettings& settings = {});

}  // namespace kvr::proto
