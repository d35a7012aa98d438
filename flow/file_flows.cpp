/*
 * Implements New, Open and Save of the main window over AppState. Each sets the working
 * configuration, caption, mode and gateway-source flag, then either shows the sheet or writes an
 * *.inf file. ShowSheet makes sure a configuration exists before running the sheet. The save
 * builds the file header from the selected device and the device list.
 */
#include "flow/file_flows.h"

#include "flow/configuration_files.h"
#include "flow/gateway_flows.h"
#include "model/inf_writer.h"
#include "res/text_ids.h"

namespace kvr {

void ShowSheet(AppState& state, UserInterface& ui) {
    state.EnsureConfiguration();
    ui.RunConfigSheet();
}

// Resets the working configuration to the defaults of |mode| and marks it as not read from a
// gateway. New uses this, and so does Save before a gateway read.
void StartNewConfiguration(AppState& state, ConfigurationMode mode) {
    state.configCaption = Text(text::kNew);
    state.configurationFromGateway = false;
    state.configuration = NewConfiguration(mode);
    state.configMode = mode;
}

void CreateNewConfiguration(AppState& state, UserInterface& ui) {
    // The selection is cleared before the question, even when the type choice is then cancelled.
    state.selectedDevice = -1;
    const std::optional<ConfigurationMode> type = ui.ChooseConfigurationType();
    if (!type) return;
    StartNewConfiguration(state, *type);
    ShowSheet(state, ui);
}

void OpenFileForEditing(AppState& state, UserInterface& ui) {
    const GatewayRecord* selected = state.SelectedDevice();
    // Only a selected record with remoteAllowed false blocks opening; having no selection allows
    // it.
    if (selected != nullptr && !selected->remoteAllowed) {
        ui.ShowMessage(text::kRemoteForbiddenMessage);
        return;
    }
    const std::optional<std::string> path = ui.ChooseOpenFileName();
    if (!path || path->empty()) return;

    OpenedFile opened = OpenConfigurationFile(*path);
    if (!opened.outcome.ok()) {
        // Opening always starts a fresh working configuration, even for a
        // file that cannot be read.
        state.configuration = std::make_unique<CConfiguration>();
        ShowOutcomeMessage(ui, opened.outcome);
        return;
    }
    state.configCaption = opened.caption;
    state.configurationFromGateway = false;
    state.configuration = std::move(opened.configuration);
    state.configMode = opened.mode;
    // Any file opens, on the defaults where it says nothing; one that is no
    // configuration file at all is said to be one before the sheet shows
    // those defaults.
    if (!opened.configurationFile) ui.ShowMessage(text::kNotAConfigurationFileOpened);
    ShowSheet(state, ui);
}

bool SaveGatewayConfiguration(AppState& state, UserInterface& ui) {
    const std::optional<ConfigurationMode> type = ui.ChooseConfigurationType();
    if (!type) return false;
    StartNewConfiguration(state, *type);
    // With a save source, the read replaces the defaults just set, and a failed read stops before
    // the dialog. When saveSource is below zero, the fresh defaults of the chosen type are saved.
    if (state.saveSource >= 0 && !ReadSelectedGateway(state, ui, state.configMode)) return false;
    return SaveWorkingConfiguration(state, ui);
}

bool SaveWorkingConfiguration(AppState& state, UserInterface& ui) {
    const std::optional<std::string> path = ui.ChooseSaveFileName();
    if (!path || path->empty()) return false;
    // The dialog comes first, so a cancel writes nothing and leaves the working configuration
    // untouched.
    const CConfiguration& configuration = state.EnsureConfiguration();
    const int mode = ToModelMode(state.configMode);
    // The header carries the model's mode integer and the firmware from the selected device, which
    // may be null. It also carries the network name, taken from the device list through the
    // selected row and the save source.
    const InfHeader header{
        mode,
        InfFirmware(state.SelectedDevice(), configuration),
        InfNetworkName(
            NetworkNameSource(state.devices, mode, state.selectedDevice, state.saveSource),
            configuration),
    };
    const OperationOutcome saved =
        SaveConfigurationFile(*path, configuration, header, state.fileLabels);
    // The outcome is shown on success as well as on failure; ShowOutcomeMessage decides what is
    // said.
    ShowOutcomeMessage(ui, saved);
    return saved.ok();
}

}  // namespace kvr
