#pragma once
// Finding the gateway at an address: the search at that one address gives
// its discovery record (model, password columns, remote configuration),
// which the operations take their facts from.

#include <optional>
#include <string>

#include "model/gateway_record.h"
#include "protocol/discovery.h"

namespace kvr::cli {

// The record of the gateway at |address|. nullopt when no
// gateway this utility configures answered naming that address as its own;
// |problem| then says why (UTF-8). Look-ups of a batch share |searcher|,
// which lets them wait for their answers at the same time on the one
// discovery port (UDP 10002).
std::optional<GatewayRecord> LookUpGateway(const std::string& address, proto::AtAddressSearcher& searcher,
                                        std::string& problem);

// The message of a gateway that needs a password none was given for.
inline constexpr const char* kPasswordNeededProblem =
    "this gateway needs a password: give it with --password-stdin";

}  // namespace kvr::cli
