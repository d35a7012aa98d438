/*
 * Sends one password request over a new TCP connection and returns the transport outcome, the raw
 * answer and, on success, the still-open socket. On every early return the local socket is closed
 * by its destructor. Only the path that received an answer moves it into the result.
 */
#include "protocol/password_exchange.h"

#include "protocol/password_frame.h"

namespace kvr::proto {

PasswordExchange ExchangePassword(std::string_view address, int mode, std::string_view password,
                                  const ExchangeSettings& settings) {
    PasswordExchange result;
    net::Socket socket;
    result.outcome = OpenAndConnect(address, socket, settings);
    if (!result.outcome.ok()) return result;
    if (!SendRequest(socket, BuildPasswordRequest(mode, password), settings.trace)) {
        result.outcome = Outcome::Failed(Step::kSend);
        return result;
    }
    const auto answer = ReceiveAnswer(socket, settings, PasswordCommand(mode));
    if (!answer) {
        result.outcome = FailedOrCancelled(settings, Step::kReceive);
        return result;
    }
    result.answer = *answer;
    result.connection = std::move(socket);
    return result;
}

}  // namespace kvr::proto
