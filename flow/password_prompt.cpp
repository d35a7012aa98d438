#include "flow/password_prompt.h"

#include "flow/authenticate.h"
#include "flow/password_text.h"
#include "res/text_ids.h"

namespace kvr {

std::optional<net::Socket> PromptForPassword(AppState& state, UserInterface& ui,
                                             const std::string& address, ConfigurationMode mode) {
    Authentication answered;
    const bool closed = ui.RunPasswordPrompt([&](const std::string& typed) {
        // A character GBK cannot encode would reach the gateway as '?': the
        // password is refused before it is sent, and the prompt stays open.
        const std::optional<std::string> gbk = PasswordAsGbk(typed);
        if (!gbk) {
            ui.ShowMessage(text::kPasswordNotEncodable);
            return false;
        }
        const std::string& password = *gbk;
        Authentication attempt;
        ui.RunBlocking(
            [&] {
                attempt = Authenticate(address, mode, password, text::kPasswordNotConnected,
                                       state.exchangeSettings);
            });
        if (attempt.reachedGateway) state.storedPassword = password;
        if (!attempt.answered) {
            ShowOutcomeMessage(ui, attempt.outcome);
            return false;  // the prompt stays open
        }
        answered = std::move(attempt);
        return true;
    });
    if (!closed) return std::nullopt;
    if (!answered.outcome.ok()) {
        ShowOutcomeMessage(ui, answered.outcome);  // "密码错误"
        return std::nullopt;
    }
    state.PasswordVerified(mode) = true;
    return std::move(answered.connection);
}

std::optional<net::Socket> SendStoredPassword(AppState& state, UserInterface& ui,
                                              ConfigurationMode mode) {
    Authentication sent;
    ui.RunBlocking([&] {
        sent = Authenticate(state.selectedAddress, mode, state.storedPassword,
                            text::kReauthNotConnected, state.exchangeSettings);
    });
    if (!sent.outcome.ok()) {
        ShowOutcomeMessage(ui, sent.outcome);
        return std::nullopt;
    }
    return std::move(sent.connection);
}

}  // namespace kvr
