#include "flow/file_flows.h"

#include "flow/configuration_files.h"
#include "flow/gateway_flows.h"
#include "model/inf_writer.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// What a configuration file records besides the configuration: the firmware
// of the gateway the session belongs to and, for a gateway's own
// configuration saved from the main window (or any user configuration), the
// gateway's network name. A new configuration belongs to no gateway.
InfHeader HeaderFor(const EditSession& session, const std::optional<GatewayTarget>& selected,
                    bool gatewaysOwnConfiguration) {
    const int mode = ToModelMode(session.mode());
    const GatewayTarget* gateway =
        session.source() == SessionSource::kNew || !selected ? nullptr : &*selected;
    const GatewayTarget* named =
        mode == kBackgroundMode ? (gatewaysOwnConfiguration ? gateway : nullptr) : gateway;
    return InfHeader{
        mode,
        gateway != nullptr ? gateway->firmware : InfFirmware(nullptr, session.configuration()),
        named != nullptr ? named->name : InfNetworkName(nullptr, session.configuration()),
    };
}

bool SaveToChosenFile(AppState& state, UserInterface& ui, EditSession& session,
                      const InfHeader& header) {
    const std::optional<std::string> path = ui.ChooseSaveFileName();
    if (!path || path->empty()) return false;
    const OperationOutcome saved =
        SaveConfigurationFile(*path, session.configuration(), header, state.fileLabels);
    ShowOutcomeMessage(ui, saved);
    if (!saved.ok()) return false;
    session.MarkUnchanged();
    return true;
}

}  // namespace

void CreateNewConfiguration(AppState& /*state*/, UserInterface& ui,
                            const std::optional<GatewayTarget>& selected) {
    const std::optional<ConfigurationMode> type = ui.ChooseConfigurationType();
    if (!type) return;
    EditSession session = EditSession::New(*type);
    ui.RunConfigSheet(session, selected);
}

void OpenFileForEditing(AppState& /*state*/, UserInterface& ui,
                        const std::optional<GatewayTarget>& selected) {
    if (selected && !selected->remoteAllowed) {
        ui.ShowMessage(text::kRemoteForbiddenMessage);
        return;
    }
    const std::optional<std::string> path = ui.ChooseOpenFileName();
    if (!path || path->empty()) return;

    OpenedFile opened = OpenConfigurationFile(*path);
    if (!opened.outcome.ok()) {
        ShowOutcomeMessage(ui, opened.outcome);
        return;
    }
    EditSession session = EditSession::FromFile(std::move(opened.configuration), opened.mode,
                                                std::move(opened.caption));
    // Any file opens, on the defaults where it says nothing; one that is no
    // configuration file at all is said to be one before the sheet shows
    // those defaults.
    if (!opened.configurationFile) ui.ShowMessage(text::kNotAConfigurationFileOpened);
    ui.RunConfigSheet(session, selected);
}

bool SaveGatewayConfiguration(AppState& state, UserInterface& ui,
                              const std::optional<GatewayTarget>& selected) {
    const std::optional<ConfigurationMode> type = ui.ChooseConfigurationType();
    if (!type) return false;
    std::optional<EditSession> session;
    if (selected) {
        session = ReadGateway(state, ui, *selected, *type);
        if (!session) return false;  // its messages have been shown
    } else {
        session = EditSession::New(*type);
    }
    return SaveToChosenFile(state, ui, *session, HeaderFor(*session, selected, true));
}

bool SaveSession(AppState& state, UserInterface& ui, EditSession& session,
                 const std::optional<GatewayTarget>& selected) {
    return SaveToChosenFile(state, ui, session, HeaderFor(session, selected, false));
}

}  // namespace kvr
