/*
 * Builds and prints per-gateway results. Failure and FailureOf make failed results, the latter
 * from an operation's outcome, and ResultText or ResultJson render one result as an indented text
 * block or as one JSON line.
 */
#include "cli/gateway_result.h"

#include "cli/terminal_text.h"
#include "res/text_table.h"

namespace kvr::cli {

GatewayResult Failure(const std::string& address, std::string step, std::string message) {
    GatewayResult result;
    result.address = address;
    result.step = std::move(step);
    result.message = std::move(message);
    return result;
}

std::string StepName(OperationStep step) {
    switch (step) {
        case OperationStep::kDone:
            // A finished operation has no step name, matching the empty step of a success.
            return "";
        case OperationStep::kPassword:
            return "password";
        case OperationStep::kRead:
            return "read";
        case OperationStep::kWrite:
            return "write";
        case OperationStep::kReset:
            return "reset";
        case OperationStep::kOpen:
            return "open";
        case OperationStep::kSave:
            return "save";
    }
    // Reached only by a value outside the listed enumerators.
    return "";
}

GatewayResult FailureOf(const std::string& address, const OperationOutcome& outcome,
                        const std::string& fallbackStep, const std::string& fallback) {
    // An outcome without a message gives the caller's fallback step and text instead, e.g. write's
    // "the gateway did not confirm the write".
    if (outcome.message == kNoMessage) return Failure(address, fallbackStep, fallback);
    return Failure(address, StepName(outcome.step), std::string(TextUtf8(outcome.message)));
}

std::string ResultText(const GatewayResult& result) {
    std::string line = result.address;
    if (result.ok) {
        line += "\tok";
        if (!result.message.empty()) {
            line += '\t';
            line += TerminalText(result.message);
        }
    } else {
        line += "\tfailed\t" + result.step + "\t" + TerminalText(result.message);
    }
    line += '\n';
    // The detail lines are not escaped here, so each must already be terminal text.
    for (const std::string& detail : result.detailLines) line += "  " + detail + "\n";  // escaped by their maker
    return line;
}

std::string ResultJson(const GatewayResult& result) {
    JsonObject object = {{"address", result.address}, {"ok", result.ok}};
    // A success has a null step rather than an empty string.
    object["step"] = result.ok ? JsonObject() : JsonObject(result.step);
    object["message"] = result.message;
    // Extra members go in last, so a member sharing a key replaces address, ok, step or message.
    for (const auto& [key, value] : result.jsonMembers.items()) object[key] = value;
    return JsonLine(object);
}

}  // namespace kvr::cli
