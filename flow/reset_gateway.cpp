#include "flow/reset_gateway.h"

#include "protocol/reset_exchange.h"

namespace kvr {

OperationOutcome ResetGateway(const std::string& address, const proto::ExchangeTimeouts& timeouts) {
    const proto::Outcome outcome = proto::ResetGateway(address, timeouts);
    if (outcome.ok()) return OperationOutcome::Done();
    return OperationOutcome::Failed(OperationStep::kReset, outcome.message);
}

}  // namespace kvr
