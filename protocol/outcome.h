#pragma once
// What a protocol operation reports to its caller: the kind of step that
// ended it. Which message, if any, a failure shows is the caller's choice
// (each flow operation says it in one place). Nothing is thrown.

namespace kvr::proto {

enum class Step {
    kDone,          // the operation did what it was asked
    kSocket,        // the socket or one of its options could not be set up
    kConnect,       // no connection to the gateway within the bound
    kSend,          // the request could not be sent
    kReceive,       // no answer, or not all of it, within the time-outs
    kWrongAnswer,   // the answer does not match the request
    kShortBlock,    // the block is shorter than its layout
    kCancelled,     // the user stopped the exchange
};

struct Outcome {
    Step step = Step::kDone;

    bool ok() const { return step == Step::kDone; }
    static Outcome Done() { return {}; }
    static Outcome Failed(Step step) { return {step}; }
    friend bool operator==(const Outcome&, const Outcome&) = default;
};

}  // namespace kvr::proto
