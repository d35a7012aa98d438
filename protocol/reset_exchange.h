#pragma once
// The remote reset on its own connection: connect, send command 10, receive
// the 16-byte answer, close.

#include <string_view>

#include "protocol/outcome.h"

namespace kvr::proto {

// Failures: socket (no message), no connection (4032), send (no message),
// no answer or an answer without 00 00 00 0A (5065 "远程复位失败").
Outcome ResetGateway(std::string_view address);

}  // namespace kvr::proto
