#include "cli/gateway_changes.h"

#include "cli/command_support.h"
#include "cli/gateway_lookup.h"
#include "cli/json_line.h"
#include "cli/terminal_text.h"
#include "flow/authenticate.h"
#include "flow/gateway_facts.h"
#include "flow/read_configuration.h"
#include "res/text_ids.h"

namespace kvr::cli {
namespace {

// "PAGE / LABEL: NOW -> TO WRITE", a password as "PAGE / LABEL: changed".
std::string ChangeLine(const ConfigurationChange& change) {
    std::string line = ChangePageText(change) + " / " + ChangeLabelText(change) + ": ";
    if (change.masked) return TerminalText(line + ChangeToWriteText(change));
    return TerminalText(line + ChangeNowText(change) + " -> " + ChangeToWriteText(change));
}

// {"key":..,"page":..,"label":..,"now":..,"to_write":..}; null for a value
// not in use; a password has "masked":true and no values.
JsonObject ChangeJson(const ConfigurationChange& change) {
    JsonObject object = JsonObject::object();
    object["key"] = change.key;
    object["page"] = ChangePageText(change);
    object["label"] = ChangeLabelText(change);
    if (change.masked) {
        object["masked"] = true;
        return object;
    }
    object["now"] = change.now ? JsonObject(*change.now) : JsonObject();
    object["to_write"] = change.toWrite ? JsonObject(*change.toWrite) : JsonObject();
    return object;
}

}  // namespace

GatewayChanges ChangesOnGateway(const std::string& address, ConfigurationMode mode,
                                const CConfiguration& toWrite,
                                const std::optional<std::string>& password,
                                proto::AtAddressSearcher& searcher,
                                const proto::ExchangeSettings& settings) {
    GatewayChanges outcome;
    std::string problem;
    const std::optional<DeviceList> found = LookUpGateway(address, searcher, problem);
    if (!found) {
        outcome.result = Failure(address, "discover", problem);
        return outcome;
    }
    const GatewayFacts gateway = FactsOf(*found->front());
    const bool passwordNeeded = gateway.PasswordNeeded(mode);
    if (passwordNeeded && !password) {
        outcome.result = Failure(address, "password", kPasswordNeededProblem);
        return outcome;
    }
    const std::string silentFailure = "the configuration could not be read";
    net::Socket connection;
    if (passwordNeeded) {
        Authentication sent = Authenticate(address, mode, *password, text::kPasswordNotConnected,
                                           settings);
        if (!sent.outcome.ok()) {
            outcome.result = FailureOf(address, sent.outcome, "read", silentFailure);
            return outcome;
        }
        connection = std::move(sent.connection);
    }
    const ReadResult read = ReadConfiguration(gateway, mode, settings, std::move(connection));
    if (!read.outcome.ok() || !read.configuration) {
        outcome.result = FailureOf(address, read.outcome, "read", silentFailure);
        return outcome;
    }

    outcome.changes = CompareConfigurations(*read.configuration, toWrite, mode);
    GatewayResult& result = outcome.result;
    result.address = address;
    result.ok = true;
    const std::size_t count = outcome.changes.size();
    result.message = count == 0 ? "nothing would change"
                                : std::to_string(count) + (count == 1 ? " setting" : " settings") +
                                      " would change";
    JsonObject list = JsonObject::array();
    for (const ConfigurationChange& change : outcome.changes) {
        result.detailLines.push_back(ChangeLine(change));
        list.push_back(ChangeJson(change));
    }
    result.jsonMembers["mode"] = mode == ConfigurationMode::kBackground ? "background" : "user";
    result.jsonMembers["equal"] = count == 0;
    result.jsonMembers["changes"] = std::move(list);
    return outcome;
}

}  // namespace kvr::cli
