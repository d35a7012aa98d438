#include "flow/authenticate.h"

#include "flow/exchange_failure.h"
#include "protocol/password_exchange.h"
#include "protocol/password_frame.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// The message of a password exchange that ended without an answer, by what
// failed: the caller's own for no connection, "no answer" when nothing came,
// nothing for a socket or send failure or the user's cancel.
TextId PasswordMessage(proto::Step kind, TextId notConnectedMessage) {
    switch (kind) {
        case proto::Step::kConnect:
            return notConnectedMessage;
        case proto::Step::kReceive:
            return text::kNoPasswordAnswer;
        default:
            return kNoMessage;
    }
}

}  // namespace

Authentication Authenticate(const std::string& address, ConfigurationMode mode,
                            const std::string& password, TextId notConnectedMessage,
                            const proto::ExchangeSettings& settings) {
    const int wireMode = ToModelMode(mode);
    proto::PasswordExchange exchange = proto::ExchangePassword(address, wireMode, password, settings);
    Authentication result;
    const proto::Step kind = exchange.outcome.step;
    result.reachedGateway = exchange.passwordSent ||
                            (kind != proto::Step::kSocket && kind != proto::Step::kConnect &&
                             kind != proto::Step::kCancelled);
    if (!exchange.outcome.ok()) {
        result.outcome = ExchangeFailed(OperationStep::kPassword, kind,
                                        PasswordMessage(kind, notConnectedMessage));
        return result;
    }
    result.answered = true;
    if (!proto::IsPasswordReplyOk(exchange.answer, wireMode)) {
        // The refused exchange's connection closes with |exchange|.
        result.outcome = OperationOutcome::Failed(OperationStep::kPassword, Failure::kRefused,
                                                  text::kWrongPassword);
        return result;
    }
    result.connection = std::move(exchange.connection);
    return result;
}

}  // namespace kvr
