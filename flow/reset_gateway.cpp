#include "flow/reset_gateway.h"

#include "protocol/reset_exchange.h"

namespace kvr {

OperationOutcome ResetGateway(const std::string& address, const proto::ExchangeSettings& settings) {
    const proto::Outcome outcome = proto::ResetGateway(address, settings);
    if (outcome.ok()) return OperationOutcome::Done();
    return OperationOutcome::Failed(OperationStep::kReset, outcome.message);
}

}  // namespace kvr
