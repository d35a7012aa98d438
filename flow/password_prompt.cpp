/*
 * Runs the window's password steps. The prompt's callback converts each typed password to GBK,
 * authenticates it on a fresh connection and keeps the first answered attempt, while the resend
 * repeats an earlier password with no prompt. Both run the exchange under RunBlocking with a note
 * naming the address, and both hand back the connection the gateway left open.
 */
#include "flow/password_prompt.h"

#include "flow/gateway_operations.h"
#include "res/gbk.h"
#include "res/text_ids.h"

namespace kvr {

std::optional<AcceptedPassword> PromptForPassword(AppState& state, UserInterface& ui,
                                                  const GatewayTarget& target,
                                                  ConfigurationMode mode) {
    // These are filled only by the attempt that got an answer and read after the prompt closed, so
    // a cancel leaves them empty.
    Authentication answered;
    std::string answeredPassword;
    const bool closed = ui.RunPasswordPrompt(target, mode, [&](const std::string& typed) {
        // A character GBK cannot encode would reach the gateway as '?': the
        // password is refused before it is sent, and the prompt stays open.
        const std::optional<std::string> gbk = PasswordAsGbk(typed);
        if (!gbk) {
            ui.ShowMessage(text::kPasswordNotEncodable);
            return false;
        }
        Authentication attempt;
        ui.RunBlocking(
            [&] {
                attempt = Authenticate(target.address, mode, *gbk, text::kPasswordNotConnected,
                                       state.exchangeSettings);
            },
            StepNote{text::kTalkingNote, target.address});
        if (!attempt.answered) {
            ShowOutcomeMessage(ui, attempt.outcome);
            return false;  // the prompt stays open
        }
        answered = std::move(attempt);
        answeredPassword = *gbk;
        return true;
    });
    if (!closed) return std::nullopt;
    // An answer that closes the prompt may still be a refusal, and its outcome then carries the
    // message.
    if (!answered.outcome.ok()) {
        ShowOutcomeMessage(ui, answered.outcome);  // "密码错误"
        return std::nullopt;
    }
    return AcceptedPassword{std::move(answeredPassword), std::move(answered.connection)};
}

std::optional<net::Socket> SendPasswordAgain(AppState& state, UserInterface& ui,
                                             const GatewayTarget& target, ConfigurationMode mode,
                                             const std::string& password) {
    Authentication sent;
    ui.RunBlocking(
        [&] {
            sent = Authenticate(target.address, mode, password, text::kReauthNotConnected,
                                state.exchangeSettings);
        },
        StepNote{text::kTalkingNote, target.address});
    // Unlike the prompt, a failure here ends the step at once, with no second try.
    if (!sent.outcome.ok()) {
        ShowOutcomeMessage(ui, sent.outcome);
        return std::nullopt;
    }
    return std::move(sent.connection);
}

}  // namespace kvr
