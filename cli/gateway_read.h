#pragma once
// One gateway's configuration of a mode, read as the window reads it: the
// gateway is looked up by a search at its address, the password of
// --password-stdin goes first when the gateway protects the mode (sent once:
// nobody is there to retry), then the configuration is read. Shared by the
// commands that read before they act (read, diff, write --dry-run).

#include <memory>
#include <optional>
#include <string>

#include "cli/gateway_result.h"
#include "flow/configuration_mode.h"
#include "model/configuration.h"
#include "model/gateway_record.h"
#include "protocol/discovery.h"
#include "protocol/tcp_exchange.h"

namespace kvr::cli {

struct GatewayRead {
    // Set when no configuration was read: the failing step and why. A
    // failure nothing is said about is told as a failure of |silentStep|.
    std::optional<GatewayResult> failure;
    GatewayRecord record;  // the search's record of the gateway
    std::unique_ptr<CConfiguration> configuration;
};

GatewayRead ReadGateway(const std::string& address, ConfigurationMode mode,
                        const std::optional<std::string>& password,
                        proto::AtAddressSearcher& searcher, const proto::ExchangeSettings& settings,
                        const std::string& silentStep);

}  // namespace kvr::cli
