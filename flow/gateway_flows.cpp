#include "flow/gateway_flows.h"

#include "flow/file_flows.h"
#include "flow/gateway_target.h"
#include "flow/password_prompt.h"
#include "flow/read_configuration.h"
#include "flow/reset_gateway.h"
#include "flow/write_configuration.h"
#include "flow/write_preview.h"
#include "res/text_ids.h"

namespace kvr {
bool WasReadFromGateway(const AppState& state) { return state.configurationFromGateway; }

bool ReadSelectedGateway(AppState& state, UserInterface& ui, ConfigurationMode mode) {
    const GatewayRecord* device = state.SelectedDevice();
    if (device == nullptr) return false;
    // The target, taken from the record before any dialog runs.
    const GatewayTarget gateway = TargetOf(*device);

    state.EnsureConfiguration();
    state.configMode = mode;

    net::Socket connection;
    if (gateway.Protects(mode)) {
        std::optional<net::Socket> accepted =
            PromptForPassword(state, ui, state.selectedAddress, mode);
        if (!accepted) return false;
        connection = std::move(*accepted);
    } else {
        state.PasswordVerified(mode) = false;
    }

    ReadResult read;
    const StepNote note{mode == ConfigurationMode::kBackground ? text::kReadingBackgroundNote
                                                               : text::kReadingUserNote,
                        state.selectedAddress};
    ui.RunBlocking(
        [&] {
            read = ReadConfiguration(gateway, mode, state.exchangeSettings, std::move(connection));
        },
        note);
    if (read.configuration) state.configuration = std::move(read.configuration);
    if (!read.outcome.ok()) {
        ShowOutcomeMessage(ui, read.outcome);
        return false;
    }
    return true;
}

void EditGatewayConfiguration(AppState& state, UserInterface& ui, ConfigurationMode mode) {
    if (!ReadSelectedGateway(state, ui, mode)) return;  // its messages have been shown
    state.configCaption = Text(mode == ConfigurationMode::kBackground
                                   ? text::kBackgroundConfiguration
                                   : text::kUserConfiguration);
    state.configurationFromGateway = true;
    ShowSheet(state, ui);
}

bool DownloadWorkingConfiguration(AppState& state, UserInterface& ui) {
    if (!state.configuration) return false;
    if (const OperationOutcome writable = CheckWritable(*state.configuration); !writable.ok()) {
        ShowOutcomeMessage(ui, writable);
        return false;
    }
    const ConfigurationMode mode = state.configMode;
    bool passwordStored = WasReadFromGateway(state);
    if (state.previewBeforeWrite) {
        const PreviewDecision preview = PreviewWrite(state, ui, passwordStored);
        if (!preview.write) return false;
        passwordStored = passwordStored || preview.passwordTyped;
    }
    // The write on a fresh connection with its own password exchange.
    net::Socket connection;
    if (state.PasswordVerified(mode)) {
        std::optional<net::Socket> accepted =
            passwordStored ? SendStoredPassword(state, ui, mode)
                           : PromptForPassword(state, ui, state.selectedAddress, mode);
        if (!accepted) return false;
        connection = std::move(*accepted);
    }

    OperationOutcome written;
    ui.RunBlocking(
        [&] {
            written = WriteConfiguration(state.selectedAddress, mode, *state.configuration,
                                         state.exchangeSettings, std::move(connection));
        },
        StepNote{text::kWritingNote, state.selectedAddress});
    if (!written.ok()) {
        ShowOutcomeMessage(ui, written);
        return false;
    }
    OfferRemoteReset(state, ui);
    return true;
}

ResetResult OfferRemoteReset(AppState& state, UserInterface& ui) {
    const GatewayRecord* device = state.SelectedDevice();
    if (device == nullptr) return ResetResult::kNotSent;
    if (!device->remoteAllowed) {
        ui.ShowMessage(text::kRemoteForbiddenReset);
        return ResetResult::kNotSent;
    }
    const std::string address = device->address;
    if (!ui.ConfirmRemoteReset()) return ResetResult::kNotSent;
    if (state.SelectedDevice() == nullptr) return ResetResult::kNotSent;

    OperationOutcome reset;
    ui.RunBlocking([&] { reset = ResetGateway(address, state.exchangeSettings); },
                   StepNote{text::kResettingNote, address});
    ShowOutcomeMessage(ui, reset);
    return reset.ok() ? ResetResult::kConfirmed : ResetResult::kFailed;
}

}  // namespace kvr
