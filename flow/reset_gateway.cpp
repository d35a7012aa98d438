#include "flow/reset_gateway.h"

#include "flow/exchange_failure.h"
#include "protocol/reset_exchange.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// The message a failed reset shows, by what failed: nothing for a socket or
// send failure or the user's cancel.
TextId ResetMessage(proto::Step kind) {
    switch (kind) {
        case proto::Step::kConnect:
            return text::kResetNotConnected;
        case proto::Step::kReceive:
        case proto::Step::kWrongAnswer:
            return text::kResetFailed;
        default:
            return kNoMessage;
    }
}

}  // namespace

OperationOutcome ResetGateway(const std::string& address, const proto::ExchangeSettings& settings) {
    const proto::Outcome outcome = proto::ResetGateway(address, settings);
    if (outcome.ok()) return OperationOutcome::Done();
    return ExchangeFailed(OperationStep::kReset, outcome.step, ResetMessage(outcome.step));
}

}  // namespace kvr
