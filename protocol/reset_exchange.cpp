/*
 * Sends the remote-reset request on its own TCP connection and checks that the answer echoes the
 * reset command. The socket is closed by its destructor on every return.
 */
#include "protocol/reset_exchange.h"

#include "protocol/frame.h"
#include "protocol/reset_frame.h"

namespace kvr::proto {

Outcome ResetGateway(std::string_view address, const ExchangeSettings& settings) {
    net::Socket socket;
    const Outcome connected = OpenAndConnect(address, socket, settings);
    if (!connected.ok()) return connected;
    if (!SendRequest(socket, BuildResetRequest(), settings.trace)) return Outcome::Failed(Step::kSend);
    const auto answer = ReceiveAnswer(socket, settings, RESET_CMD);
    if (!answer) return FailedOrCancelled(settings, Step::kReceive);
    // An answer that arrived but does not echo the command is reported as a wrong answer, not as a
    // receive failure.
    if (!IsResetConfirmed(*answer)) return Outcome::Failed(Step::kWrongAnswer);
    return Outcome::Done();
}

}  // namespace kvr::proto
