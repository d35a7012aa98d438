#pragma once
// One password request on a fresh connection: connect, send the password
// frame, receive the 16-byte answer. The connection of an answered request
// is handed over open; every other way out closes it.

#include <array>
#include <cstdint>
#include <string_view>

#include "protocol/outcome.h"
#include "protocol/socket.h"
#include "protocol/tcp_exchange.h"

namespace kvr::proto {

struct PasswordExchange {
    Outcome outcome;
    net::Socket connection;              // open only when an answer arrived
    std::array<std::uint8_t, 16> answer{};  // zeros where nothing arrived
};

// Whether the gateway accepts the password is the caller's question
// (IsPasswordReplyOk); this only transports. The connection handed over keeps
// the io time-outs of |settings|. Failures: those of OpenAndConnect, kSend,
// and kReceive (or kCancelled) when no answer came.
PasswordExchange ExchangePassword(std::string_view address, int mode, std::string_view password,
                                  const ExchangeSettings& settings = {});

}  // namespace kvr::proto
