#pragma once
// The remote reset on its own connection: connect, send command 10, receive
// the 16-byte answer, close.

#include <string_view>

#include "protocol/outcome.h"
#include "protocol/tcp_exchange.h"

namespace kvr::proto {

// Failures: socket (no message), no connection (kResetNotConnected), send (no
// message), no answer or an answer without 00 00 00 0A (kResetFailed
// "远程复位失败").
Outcome ResetGateway(std::string_view address, const ExchangeSettings& settings = {});

}  // namespace kvr::proto
