/*
 * Reads one gateway's configuration in four steps: look-up, password check, optional
 * authentication, then the read. Each step can return early with |failure| set, and only when all
 * succeed are |record| and |configuration| filled, so callers check |failure| first. The socket
 * Authenticate opens is handed to ReadConfiguration so the read follows the password on that
 * connection; without a password an unopened socket is passed.
 */
#include "cli/gateway_read.h"

#include "cli/gateway_lookup.h"
#include "flow/gateway_operations.h"
#include "flow/gateway_target.h"
#include "res/text_ids.h"

namespace kvr::cli {

GatewayRead ReadGateway(const std::string& address, ConfigurationMode mode,
                        const std::optional<std::string>& password,
                        proto::AtAddressSearcher& searcher, const proto::ExchangeSettings& settings,
                        const std::string& silentStep) {
    GatewayRead outcome;
    std::string problem;
    std::optional<GatewayRecord> found = LookUpGateway(address, searcher, problem);
    if (!found) {
        outcome.failure = Failure(address, "discover", problem);
        return outcome;
    }
    const GatewayTarget gateway = TargetOf(*found);
    const bool passwordNeeded = gateway.Protects(mode);
    // A protected mode with no password is refused before any TCP connection is made.
    if (passwordNeeded && !password) {
        outcome.failure = Failure(address, "password", kPasswordNeededProblem);
        return outcome;
    }
    const std::string silentFailure = "the configuration could not be read";
    net::Socket connection;
    if (passwordNeeded) {
        Authentication sent = Authenticate(address, mode, *password, text::kPasswordNotConnected,
                                           settings);
        if (!sent.outcome.ok()) {
            outcome.failure = FailureOf(address, sent.outcome, silentStep, silentFailure);
            return outcome;
        }
        connection = std::move(sent.connection);
    }
    ReadResult read = ReadConfiguration(gateway, mode, settings, std::move(connection));
    // A read reported as ok but with no configuration is a failure too, so callers never get a
    // null configuration without |failure|.
    if (!read.outcome.ok() || !read.configuration) {
        outcome.failure = FailureOf(address, read.outcome, silentStep, silentFailure);
        return outcome;
    }
    // Moved in only on success, so a failed read leaves a default record.
    outcome.record = std::move(*found);
    outcome.configuration = std::move(read.configuration);
    return outcome;
}

}  // namespace kvr::cli
