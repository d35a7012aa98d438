#pragma once
// The result of one command on one gateway, printed as one line of text or
// one JSON object per line.

#include <string>
#include <vector>

#include "cli/json_line.h"
#include "flow/operation_outcome.h"

namespace kvr::cli {

struct GatewayResult {
    std::string address;
    bool ok = false;
    std::string step;     // the failing step; empty on success
    std::string message;  // UTF-8; why it failed, or what was done
    // Further lines printed under the result line (text output), and the JSON
    // members added to its object, in order.
    std::vector<std::string> detailLines;
    JsonObject jsonMembers = JsonObject::object();
};

// A result that failed at |step| with |message|.
GatewayResult Failure(const std::string& address, std::string step, std::string message);

// The step's name in the output: "password", "read", "write", "reset",
// "open" or "save".
std::string StepName(OperationStep step);

// A failure taken from an operation's |outcome|: its step and the text of its
// message; |fallbackStep| and |fallback| when it has no message (an
// operation may end without a word).
GatewayResult FailureOf(const std::string& address, const OperationOutcome& outcome,
                        const std::string& fallbackStep, const std::string& fallback);

// "ADDRESS<TAB>ok[<TAB>message]" or "ADDRESS<TAB>failed<TAB>step<TAB>message",
// then the detail lines indented by two spaces; ends with a line end.
std::string ResultText(const GatewayResult& result);

// One JSON object line: address, ok, step, message and the extra members.
std::string ResultJson(const GatewayResult& result);

}  // namespace kvr::cli
