#include "flow/write_preview.h"

#include "flow/authenticate.h"
#include "flow/configuration_changes.h"
#include "flow/gateway_target.h"
#include "flow/password_prompt.h"
#include "flow/read_configuration.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// What the read needs to know of the download target: its record when the
// device list still has one at that address, else what the working
// configuration tells (a model the write accepts). The password flags are
// not taken from here: the download follows the state's verified flags.
GatewayTarget ReadTarget(const AppState& state) {
    if (const GatewayRecord* selected = state.SelectedDevice();
        selected != nullptr && selected->address == state.selectedAddress) {
        return TargetOf(*selected);
    }
    for (const GatewayRecord& record : state.devices) {
        if (record.address == state.selectedAddress) return TargetOf(record);
    }
    GatewayTarget target;
    target.address = state.selectedAddress;
    return target;
}

}  // namespace

PreviewDecision PreviewWrite(AppState& state, UserInterface& ui, bool passwordStored) {
    const ConfigurationMode mode = state.configMode;
    PreviewDecision decision;
    net::Socket connection;
    OperationOutcome failure;
    if (state.PasswordVerified(mode)) {
        if (passwordStored) {
            Authentication sent;
            ui.RunBlocking([&] {
                sent = Authenticate(state.selectedAddress, mode, state.storedPassword,
                                    text::kReauthNotConnected, state.exchangeSettings);
            });
            if (state.exchangeSettings.Cancelled()) return decision;  // the user stopped it
            if (sent.outcome.ok()) {
                connection = std::move(sent.connection);
            } else {
                failure = sent.outcome;
            }
        } else {
            std::optional<net::Socket> accepted =
                PromptForPassword(state, ui, state.selectedAddress, mode);
            if (!accepted) return decision;  // its message, if any, was shown
            connection = std::move(*accepted);
            decision.passwordTyped = true;
        }
    }

    ReadResult read;
    if (failure.ok()) {
        const GatewayTarget gateway = ReadTarget(state);
        ui.RunBlocking(
            [&] {
                read = ReadConfiguration(gateway, mode, state.exchangeSettings,
                                         std::move(connection));
            },
            StepNote{text::kReadingCurrentNote, state.selectedAddress});
        // Stopped by the user: the download ends there, without a question.
        if (state.exchangeSettings.Cancelled()) return decision;
        failure = read.outcome;
    }
    if (!failure.ok() || !read.configuration || !state.configuration) {
        decision.write = ui.ConfirmWriteWithoutPreview(failure.message);
        return decision;
    }

    const ChangesAnswer answer =
        ui.ConfirmChanges(CompareConfigurations(*read.configuration, *state.configuration, mode));
    if (!answer.previewNextTime) state.previewBeforeWrite = false;
    decision.write = answer.write;
    return decision;
}

}  // namespace kvr
