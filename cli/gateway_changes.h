#pragma once
// What writing a configuration would change on one gateway: its
// configuration of the same mode is read as the read command reads it
// (ReadGateway) and compared with the configuration to be written.
// Shared by "diff" and "write --dry-run"; nothing is ever written.

#include <optional>
#include <string>

#include "cli/gateway_result.h"
#include "flow/configuration_changes.h"
#include "flow/configuration_mode.h"
#include "model/configuration.h"
#include "protocol/discovery.h"
#include "protocol/tcp_exchange.h"

namespace kvr::cli {

struct GatewayChanges {
    // ok when the gateway's configuration was read: then its message says how
    // many settings would change, its detail lines and JSON member "changes"
    // list them and the member "equal" says whether nothing would; else the
    // failing step and why.
    GatewayResult result;
    ConfigurationChanges changes;
};

GatewayChanges ChangesOnGateway(const std::string& address, ConfigurationMode mode,
                                const CConfiguration& toWrite,
                                const std::optional<std::string>& password,
                                proto::AtAddressSearcher& searcher,
                                const proto::ExchangeSettings& settings);

}  // namespace kvr::cli
