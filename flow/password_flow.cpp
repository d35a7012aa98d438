/*
 * Runs the password prompt for one mode. Each confirmation sends the typed password on a fresh
 * connection, and an answer closes the prompt. The acceptance rule applied afterwards picks the
 * result and the verified flag.
 */
#include "flow/password_flow.h"

#include "protocol/password_exchange.h"
#include "protocol/password_frame.h"
#include "res/text_ids.h"

namespace kvr {

PasswordCheck ValidatePasswordWithPrompt(AppState& state, UserInterface& ui, int mode) {
    const bool answered = ui.RunPasswordPrompt([&](const std::string& password) {
        // A new attempt first closes the connection of the previous one.
        state.validatedConnection.Close();
        proto::PasswordExchange exchange;
        ui.RunBlocking([&] {
            exchange = proto::ExchangePassword(
                state.selectedAddress, mode, password,
                {text::kPasswordNotConnected, text::kNoPasswordAnswer});
        });
        // The password is kept once the exchange got past opening and connecting, whether or not
        // the gateway then answered.
        if (exchange.outcome.step != proto::Step::kSocket &&
            exchange.outcome.step != proto::Step::kConnect) {
            state.storedPassword = password;
        }
        if (!exchange.outcome.ok()) {
            if (exchange.outcome.message != proto::kNoMessage) ui.ShowMessage(exchange.outcome.message);
            return false;  // the prompt stays open
        }
        state.validatedConnection = std::move(exchange.connection);
        state.passwordAnswer = exchange.answer;
        return true;
    });
    // A cancelled prompt skips the reply check. The stored answer is cleared before the outcome is
    // chosen, so no return leaves it set.
    const bool accepted = answered && proto::IsPasswordReplyOk(state.passwordAnswer, mode);
    state.passwordAnswer = {};
    if (!answered) return PasswordCheck::kCancelled;
    if (!accepted) {
        ui.ShowMessage(text::kWrongPassword);
        state.validatedConnection.Close();
        return PasswordCheck::kRefused;
    }
    (mode == kBackgroundMode ? state.backgroundPasswordVerified : state.userPasswordVerified) = true;
    return PasswordCheck::kAccepted;
}

}  // namespace kvr
