/*
 * Maps protocol step kinds to the flow's failure kinds and builds the outcome. A cancel becomes a
 * cancelled outcome without a message.
 */
#include "flow/exchange_failure.h"

namespace kvr {

Failure FailureOfExchange(proto::Step kind) {
    switch (kind) {
        case proto::Step::kDone:
            return Failure::kNone;
        case proto::Step::kCancelled:
            return Failure::kCancelled;
        case proto::Step::kSocket:
        case proto::Step::kConnect:
            return Failure::kNotConnected;
        case proto::Step::kSend:
        case proto::Step::kReceive:
        case proto::Step::kWrongAnswer:
        case proto::Step::kShortBlock:
            return Failure::kExchange;
    }
    // A step value outside the listed cases counts as an exchange failure.
    return Failure::kExchange;
}

OperationOutcome ExchangeFailed(OperationStep step, proto::Step kind, TextId message) {
    const Failure failure = FailureOfExchange(kind);
    // The message is dropped here, so a cancel is never announced.
    if (failure == Failure::kCancelled) return OperationOutcome::Cancelled(step);
    return OperationOutcome::Failed(step, failure, message);
}

}  // namespace kvr
