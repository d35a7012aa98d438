#pragma once
// The simulator's configuration file: one gateway per line, as blank
// separated key=value pairs; '#' starts a comment; blank lines are skipped.
//
//   name=网关A ip=127.0.0.2 mac=00-1c-50-00-00-02 model=148206 firmware=1.2
//   user-password=1234 background-password=5678 remote=1
//   report=127.0.0.1:16800:5 delay=5 fault=silent fault-command=0x25 reply-length=68
//
// Texts are UTF-8 in the file (stored as GBK) and cannot hold blanks. Keys
// not given keep the defaults of GatewayConfig (ip: 127.0.0.2 upward by line).
// fault is one of none, refuse, silent, wrong-command, short-block,
// slow-pieces, close-mid-reply; delay is in ms (0-20) or "random"; report is
// target:port:period-in-seconds.

#include <optional>
#include <string>
#include <vector>

#include "sim/gateway_config.h"

namespace kvr::sim {

// The gateways of the file's text, or nullopt with |error| naming the line.
std::optional<std::vector<GatewayConfig>> ParseConfigText(const std::string& text,
                                                          std::string* error);

// One gateway line; |index| numbers the gateway for its default address.
bool ParseGatewayLine(const std::string& line, int index, GatewayConfig* config,
                      std::string* error);

}  // namespace kvr::sim
