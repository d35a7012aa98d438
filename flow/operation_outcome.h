#pragma once
// What an operation reports when it ends: the step it failed in, what kind
// of failure it was, and the text of the message that says why (none for a
// few failures nothing is said about, such as the user's own cancel), or
// done. The flows decide from the kind, never from the text.

#include "res/text_table.h"

namespace kvr {

enum class OperationStep {
    kDone,      // the operation did what it was asked
    kPassword,  // the password exchange: no connection, no answer, or the password refused
    kRead,      // reading the configuration, or a check before it
    kWrite,     // writing the configuration, or a check before it
    kReset,     // the remote reset
    kOpen,      // opening a configuration file
    kSave,      // saving a configuration file
};

enum class Failure {
    kNone,          // done
    kCancelled,     // the user stopped the exchange: nothing is said
    kRefused,       // the gateway refused the password
    kForbidden,     // the gateway forbids remote configuration (DIP switch)
    kUnsupported,   // a model whose configuration blocks have no layout here
    kNotConnected,  // no connection (or the socket could not be set up)
    kExchange,      // sent but no answer, a wrong answer, or a short block
    kFile,          // a file could not be read or written
};

inline constexpr TextId kNoMessage = 0;

struct OperationOutcome {
    OperationStep step = OperationStep::kDone;
    Failure failure = Failure::kNone;
    TextId message = kNoMessage;

    bool ok() const { return step == OperationStep::kDone; }
    bool cancelled() const { return failure == Failure::kCancelled; }
    static OperationOutcome Done() { return {}; }
    static OperationOutcome Failed(OperationStep step, Failure failure, TextId message) {
        return {step, failure, message};
    }
    static OperationOutcome Cancelled(OperationStep step) {
        return {step, Failure::kCancelled, kNoMessage};
    }

    friend bool operator==(const OperationOutcome&, const OperationOutcome&) = default;
};

}  // namespace kvr
