#pragma once
// What an operation reports when it ends: the step it failed in and the text
// of the message that says why (none for a few failures nothing is said
// about), or done.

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

inline constexpr TextId kNoMessage = 0;

struct OperationOutcome {
    OperationStep step = OperationStep::kDone;
    TextId message = kNoMessage;

    bool ok() const { return step == OperationStep::kDone; }
    static OperationOutcome Done() { return {}; }
    static OperationOutcome Failed(OperationStep step, TextId message) { return {step, message}; }

    friend bool operator==(const OperationOutcome&, const OperationOutcome&) = default;
};

}  // namespace kvr
