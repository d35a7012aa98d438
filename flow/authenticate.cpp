#include "flow/authenticate.h"

#include "protocol/password_exchange.h"
#include "protocol/password_frame.h"
#include "res/text_ids.h"

namespace kvr {

Authentication Authenticate(const std::string& address, ConfigurationMode mode,
                            const std::string& password, TextId notConnectedMessage,
                            const proto::ExchangeSettings& settings) {
    const int wireMode = ToModelMode(mode);
    proto::PasswordExchange exchange = proto::ExchangePassword(
        address, wireMode, password, {notConnectedMessage, text::kNoPasswordAnswer}, settings);
    Authentication result;
    result.reachedGateway = exchange.passwordSent ||
                            (exchange.outcome.step != proto::Step::kSocket &&
                             exchange.outcome.step != proto::Step::kConnect &&
                             exchange.outcome.step != proto::Step::kCancelled);
    if (!exchange.outcome.ok()) {
        result.outcome = OperationOutcome::Failed(OperationStep::kPassword, exchange.outcome.message);
        return result;
    }
    result.answered = true;
    if (!proto::IsPasswordReplyOk(exchange.answer, wireMode)) {
        // The refused exchange's connection closes with |exchange|.
        result.outcome = OperationOutcome::Failed(OperationStep::kPassword, text::kWrongPassword);
        return result;
    }
    result.connection = std::move(exchange.connection);
    return result;
}

}  // namespace kvr
