/*
 * Builds the diff and dry-run result for one gateway. ReadGateway fetches the gateway's
 * configuration of the mode, CompareConfigurations lists how it differs from the configuration to
 * write, and each change becomes both an indented detail line and a JSON object in the result.
 * When the read fails, its failure is returned as the result with an empty change list.
 */
#include "cli/gateway_changes.h"

#include "cli/gateway_read.h"
#include "cli/json_line.h"
#include "cli/terminal_text.h"

namespace kvr::cli {
namespace {

// "PAGE / LABEL: NOW -> TO WRITE", a password as "PAGE / LABEL: changed".
std::string ChangeLine(const ConfigurationChange& change) {
    std::string line = ChangePageText(change) + " / " + ChangeLabelText(change) + ": ";
    // The whole line goes through TerminalText once, so control characters in page, label and
    // values are all escaped.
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
    // "read" names the step of a failure that comes without a message of its own.
    const GatewayRead read = ReadGateway(address, mode, password, searcher, settings, "read");
    if (read.failure) {
        outcome.result = *read.failure;
        return outcome;
    }

    // |read.configuration| is non-null here: ReadGateway sets a failure whenever it has no
    // configuration.
    outcome.changes = CompareConfigurations(*read.configuration, toWrite, mode);
    GatewayResult& result = outcome.result;
    result.address = address;
    result.ok = true;
    const std::size_t count = outcome.changes.size();
    // E.g. one change gives "1 setting would change", three give "3 settings would change".
    result.message = count == 0 ? "nothing would change"
                                : std::to_string(count) + (count == 1 ? " setting" : " settings") +
                                      " would change";
    JsonObject list = JsonObject::array();
    for (const ConfigurationChange& change : outcome.changes) {
        result.detailLines.push_back(ChangeLine(change));
        list.push_back(ChangeJson(change));
    }
    // Spelled as ModeName spells it, so diff's JSON and the configuration JSON agree.
    result.jsonMembers["mode"] = mode == ConfigurationMode::kBackground ? "background" : "user";
    result.jsonMembers["equal"] = count == 0;
    result.jsonMembers["changes"] = std::move(list);
    return outcome;
}

}  // namespace kvr::cli
