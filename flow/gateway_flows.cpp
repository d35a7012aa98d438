#include "flow/gateway_flows.h"

#include "flow/password_prompt.h"
#include "flow/gateway_operations.h"
#include "flow/write_preview.h"
#include "res/text_ids.h"

namespace kvr {

std::optional<EditSession> ReadGateway(AppState& state, UserInterface& ui,
                                       const GatewayTarget& target, ConfigurationMode mode) {
    net::Socket connection;
    std::optional<std::string> password;
    if (target.Protects(mode)) {
        std::optional<AcceptedPassword> accepted = PromptForPassword(state, ui, target, mode);
        if (!accepted) return std::nullopt;
        connection = std::move(accepted->connection);
        password = std::move(accepted->password);
    }

    ReadResult read;
    const StepNote note{mode == ConfigurationMode::kBackground ? text::kReadingBackgroundNote
                                                               : text::kReadingUserNote,
                        target.address};
    ui.RunBlocking(
        [&] {
            read = ReadConfiguration(target, mode, state.exchangeSettings, std::move(connection));
        },
        note);
    if (!read.outcome.ok() || !read.configuration) {
        ShowOutcomeMessage(ui, read.outcome);
        return std::nullopt;
    }
    return EditSession::FromGateway(std::move(read.configuration), mode, target,
                                    std::move(password));
}

void EditGatewayConfiguration(AppState& state, UserInterface& ui, const GatewayTarget& target,
                              ConfigurationMode mode) {
    std::optional<EditSession> session = ReadGateway(state, ui, target, mode);
    if (!session) return;  // its messages have been shown
    ui.RunConfigSheet(*session, target);
}

bool DownloadSession(AppState& state, UserInterface& ui, EditSession& session,
                     const GatewayTarget& target) {
    if (const OperationOutcome writable = CheckWritable(session.configuration());
        !writable.ok()) {
        ShowOutcomeMessage(ui, writable);
        return false;
    }
    const ConfigurationMode mode = session.mode();
    if (state.previewBeforeWrite) {
        PreviewDecision preview = PreviewWrite(state, ui, session, target);
        if (!preview.write) return false;
        if (preview.password) session.RememberPassword(target, std::move(*preview.password));
    }
    // The write on a fresh connection with its own password exchange.
    net::Socket connection;
    if (target.Protects(mode)) {
        if (const std::optional<std::string> given = session.PasswordFor(target)) {
            std::optional<net::Socket> sent = SendPasswordAgain(state, ui, target, mode, *given);
            if (!sent) return false;
            connection = std::move(*sent);
        } else {
            std::optional<AcceptedPassword> accepted = PromptForPassword(state, ui, target, mode);
            if (!accepted) return false;
            connection = std::move(accepted->connection);
            session.RememberPassword(target, std::move(accepted->password));
        }
    }

    OperationOutcome written;
    ui.RunBlocking(
        [&] {
            written = WriteConfiguration(target.address, mode, session.configuration(),
                                         state.exchangeSettings, std::move(connection));
        },
        StepNote{text::kWritingNote, target.address});
    if (!written.ok()) {
        ShowOutcomeMessage(ui, written);
        return false;
    }
    session.MarkUnchanged();
    OfferRemoteReset(state, ui, target);
    return true;
}

ResetResult OfferRemoteReset(AppState& state, UserInterface& ui, const GatewayTarget& target) {
    if (!target.remoteAllowed) {
        ui.ShowMessage(text::kRemoteForbiddenReset);
        return ResetResult::kNotSent;
    }
    if (!ui.ConfirmRemoteReset()) return ResetResult::kNotSent;

    OperationOutcome reset;
    ui.RunBlocking([&] { reset = ResetGateway(target.address, state.exchangeSettings); },
                   StepNote{text::kResettingNote, target.address});
    ShowOutcomeMessage(ui, reset);
    return reset.ok() ? ResetResult::kConfirmed : ResetResult::kFailed;
}

}  // namespace kvr
