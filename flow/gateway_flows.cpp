#include "flow/gateway_flows.h"

#include "flow/configuration_changes.h"
#include "flow/gateway_operations.h"
#include "res/gbk.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// ---- the password steps of the read, the preview and the write: the
// prompt, where every confirmation sends the typed password on a fresh
// connection, and the sending again of a password given before.

// One password exchange with |target| for |mode|, run as a step of the
// window (off its thread, cancellable); |notConnectedMessage| is what a
// missing connection says.
Authentication SendPassword(AppState& state, UserInterface& ui, const GatewayTarget& target,
                            ConfigurationMode mode, const std::string& password,
                            TextId notConnectedMessage) {
    Authentication sent;
    ui.RunBlocking(
        [&] {
            sent = Authenticate(target.address, mode, password, notConnectedMessage,
                                state.exchangeSettings);
        },
        StepNote{text::kTalkingNote, target.address});
    return sent;
}

// A password the gateway accepted, and the connection it left open for the
// read or write that follows.
struct AcceptedPassword {
    std::string password;  // GBK
    net::Socket connection;
};

// Runs the prompt for |mode| of |target|. A password with a character GBK
// cannot encode is refused unsent (the prompt stays open); an attempt
// without an answer says why and keeps the prompt open; the first answer
// closes it. nullopt when the user cancelled (nothing said) or after
// "密码错误".
std::optional<AcceptedPassword> PromptForPassword(AppState& state, UserInterface& ui,
                                                  const GatewayTarget& target,
                                                  ConfigurationMode mode) {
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
        Authentication attempt =
            SendPassword(state, ui, target, mode, *gbk, text::kPasswordNotConnected);
        if (!attempt.answered) {
            ShowOutcomeMessage(ui, attempt.outcome);
            return false;  // the prompt stays open
        }
        answered = std::move(attempt);
        answeredPassword = *gbk;
        return true;
    });
    if (!closed) return std::nullopt;
    if (!answered.outcome.ok()) {
        ShowOutcomeMessage(ui, answered.outcome);  // "密码错误"
        return std::nullopt;
    }
    return AcceptedPassword{std::move(answeredPassword), std::move(answered.connection)};
}

// Sends |password| (GBK) again on a fresh connection to |target|. Returns the
// open connection, or nullopt after the failure's message (nothing is said
// when the user cancelled it).
std::optional<net::Socket> SendPasswordAgain(AppState& state, UserInterface& ui,
                                             const GatewayTarget& target, ConfigurationMode mode,
                                             const std::string& password) {
    Authentication sent =
        SendPassword(state, ui, target, mode, password, text::kReauthNotConnected);
    if (!sent.outcome.ok()) {
        ShowOutcomeMessage(ui, sent.outcome);
        return std::nullopt;
    }
    return std::move(sent.connection);
}

// ---- the preview before "下载": reads what the target gateway holds in the
// session's mode, exactly as a read does (the password exchange and the read
// on a connection of their own, since a gateway takes one exchange after a
// password), and shows the user what the write would change. The write that
// may follow makes its own connection and password exchange.

struct PreviewDecision {
    bool write = false;  // the user confirmed the changes, or chose to write without them
    // The password the preview's prompt had accepted (GBK): the write sends
    // it again instead of prompting a second time.
    std::optional<std::string> password;
};

// A protected mode uses the password given in |session| for |target|, or
// asks for it here, once. A cancelled or refused prompt ends the download,
// as it does without the preview; so does the user's cancel of the read. A
// failed exchange or read asks whether to write anyway. The dialog's box,
// when cleared, turns the preview off for the next downloads.
PreviewDecision PreviewWrite(AppState& state, UserInterface& ui, const EditSession& session,
                             const GatewayTarget& target) {
    const ConfigurationMode mode = session.mode();
    PreviewDecision decision;
    net::Socket connection;
    OperationOutcome failure;
    if (target.Protects(mode)) {
        if (const std::optional<std::string> given = session.PasswordFor(target)) {
            Authentication sent =
                SendPassword(state, ui, target, mode, *given, text::kReauthNotConnected);
            if (sent.outcome.cancelled()) return decision;  // the user stopped it
            if (sent.outcome.ok()) {
                connection = std::move(sent.connection);
            } else {
                failure = sent.outcome;
            }
        } else {
            std::optional<AcceptedPassword> accepted = PromptForPassword(state, ui, target, mode);
            if (!accepted) return decision;  // its message, if any, was shown
            connection = std::move(accepted->connection);
            decision.password = std::move(accepted->password);
        }
    }

    ReadResult read;
    if (failure.ok()) {
        ui.RunBlocking(
            [&] {
                read = ReadConfiguration(target, mode, state.exchangeSettings,
                                         std::move(connection));
            },
            StepNote{text::kReadingCurrentNote, target.address});
        // Stopped by the user: the download ends there, without a question.
        if (read.outcome.cancelled()) return decision;
        failure = read.outcome;
    }
    if (!failure.ok() || !read.configuration) {
        decision.write = ui.ConfirmWriteWithoutPreview(failure.message);
        return decision;
    }

    const ChangesAnswer answer = ui.ConfirmChanges(
        CompareConfigurations(*read.configuration, session.configuration(), mode));
    if (!answer.previewNextTime) state.previewBeforeWrite = false;
    decision.write = answer.write;
    return decision;
}

}  // namespace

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
