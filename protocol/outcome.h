#pragma once
// What a protocol operation reports to its caller: the step that ended it and
// the text of the message to show (0: none). Nothing is thrown.

#include "res/text_table.h"

namespace kvr::proto {

enum class Step {
    kDone,          // the operation did what it was asked
    kSocket,        // the socket or one of its options could not be set up
    kConnect,       // no connection to the gateway within the bound
    kSend,          // the request could not be sent
    kReceive,       // no answer, or not all of it, within the time-outs
    kWrongAnswer,   // the answer does not match the request
    kShortBlock,    // the block is shorter than its layout
    kCancelled,     // the user stopped the exchange (no message: the user knows)
};

inline constexpr TextId kNoMessage = 0;

struct Outcome {
    Step step = Step::kDone;
    TextId message = kNoMessage;

    bool ok() const { return step == Step::kDone; }
    static Outcome Done() { return {}; }
    static Outcome Failed(Step step, TextId message = kNoMessage) { return {step, message}; }
};

}  // namespace kvr::proto
