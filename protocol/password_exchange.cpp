#include "protocol/password_exchange.h"

#include "protocol/password_frame.h"

namespace kvr::proto {

PasswordExchange ExchangePassword(std::string_view address, int mode, std::string_view password,
                                  PasswordMessages messages, const ExchangeTimeouts& timeouts) {
    PasswordExchange result;
    net::Socket socket;
    result.outcome = OpenAndConnect(address, messages.notConnected, socket, timeouts);
    if (!result.outcome.ok()) return result;
    if (!SendRequest(socket, BuildPasswordRequest(mode, password), timeouts.trace)) {
        result.outcome = Outcome::Failed(Step::kSend);
        return result;
    }
    result.passwordSent = true;
    const auto answer = ReceiveAnswer(socket, timeouts, PasswordCommand(mode));
    if (!answer) {
        result.outcome = FailedOrCancelled(timeouts, Step::kReceive, messages.noAnswer);
        return result;
    }
    result.answer = *answer;
    result.connection = std::move(socket);
    return result;
}

}  // namespace kvr::proto
