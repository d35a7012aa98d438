/*
 * Reads what a gateway holds before a write and asks the user to confirm the differences. A
 * protected mode first authenticates, either with the session's password or through a prompt, and
 * hands the resulting connection to the read. A failed exchange or read leads to the question
 * whether to write without a preview, and the user's cancel ends everything with write left false.
 */
#include "flow/write_preview.h"

#include "flow/gateway_operations.h"
#include "flow/configuration_changes.h"
#include "flow/password_prompt.h"
#include "res/text_ids.h"

namespace kvr {

PreviewDecision PreviewWrite(AppState& state, UserInterface& ui, const EditSession& session,
                             const GatewayTarget& target) {
    const ConfigurationMode mode = session.mode();
    PreviewDecision decision;
    net::Socket connection;
    OperationOutcome failure;
    if (target.Protects(mode)) {
        // A password the session already holds is sent without a prompt; if it is refused, the
        // user is asked whether to write anyway instead of being prompted.
        if (const std::optional<std::string> given = session.PasswordFor(target)) {
            Authentication sent;
            ui.RunBlocking(
                [&] {
                    sent = Authenticate(target.address, mode, *given, text::kReauthNotConnected,
                                        state.exchangeSettings);
                },
                StepNote{text::kTalkingNote, target.address});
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
            // Only a password typed at this prompt is returned, for the write to send again.
            decision.password = std::move(accepted->password);
        }
    }

    ReadResult read;
    // The read runs only when authentication succeeded or was not needed; otherwise failure
    // already holds the exchange's outcome.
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
    // A read that succeeded but produced no configuration is handled like a failed one.
    if (!failure.ok() || !read.configuration) {
        decision.write = ui.ConfirmWriteWithoutPreview(failure.message);
        return decision;
    }

    const ChangesAnswer answer = ui.ConfirmChanges(
        CompareConfigurations(*read.configuration, session.configuration(), mode));
    // Only clearing the box changes the setting; a box left checked keeps whatever was set before.
    if (!answer.previewNextTime) state.previewBeforeWrite = false;
    decision.write = answer.write;
    return decision;
}

}  // namespace kvr
