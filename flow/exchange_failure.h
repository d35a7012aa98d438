#pragma once
// How an operation turns the kind of step a protocol exchange failed in into
// its own outcome: the user's cancel stays a cancel (nothing is said), no
// connection and a failed exchange keep the message the operation chose for
// that kind.

#include "flow/operation_outcome.h"
#include "protocol/outcome.h"

namespace kvr {

// The failure kind of a protocol failure: kCancelled, kNotConnected (the
// socket or the connect) or kExchange (send, answer, block).
Failure FailureOfExchange(proto::Step kind);

// The outcome of |step| failing with the protocol failure |kind|; |message| is
// the operation's message for that kind (kNoMessage: nothing is said). A
// cancel never carries a message.
OperationOutcome ExchangeFailed(OperationStep step, proto::Step kind, TextId message);

}  // namespace kvr
