/*
 * These are the main window's New, Open and Save operations, all working on the shared AppState.
 * New and Save's type choice both replace the working configuration with a fresh one carrying the
 * chosen type's defaults. Open fills a fresh configuration from the file's bytes, and the reader
 * decides the mode. Save may first read the configuration from the gateway, then writes an INF
 * file through ReplaceFileContents. New and Open finish in ShowConfigSheet with an empty mode
 * text, so the mode set here is kept.
 */
#include "flow/config_files.h"

#include <filesystem>
#include <fstream>
#include <memory>

#include "flow/config_sheet.h"
#include "flow/replace_file.h"
#include "model/inf_reader.h"
#include "model/inf_writer.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "res/text_table.h"

namespace kvr {
namespace {

// The bytes are taken as UTF-8 through u8string, so a non-ASCII file name reaches the file system
// whatever the locale is.
std::filesystem::path Utf8Path(const std::string& path) {
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}

// The configuration caption of an opened file: its name with extension,
// without folder, as GBK text.
std::string FileCaption(const std::string& path) {
    // Only the last component is kept: "dir/a.inf" gives "a.inf".
    const std::u8string name = Utf8Path(path).filename().u8string();
    return Utf8ToGbk(std::string(name.begin(), name.end()));
}

bool RemoteConfigurationForbidden(const AppState& state) {
    const CEquipment* selected = DeviceAt(state.devices, state.selectedDevice);
    // With no row selected there is no record, and Open is allowed.
    return selected && selected->m_strRemote == Text(text::kRemoteForbiddenRecord);
}

}  // namespace

void ApplyConfigurationType(AppState& state, int type) {
    state.configCaption = Text(text::kNew);
    state.configuration = std::make_unique<CConfiguration>();
    // Any type other than kBackgroundMode becomes the user mode.
    state.configMode = type == kBackgroundMode ? kBackgroundMode : kUserMode;
    ApplyNewConfigurationDefaults(*state.configuration, state.configMode);
}

void NewConfiguration(FlowContext& context) {
    // The selection is cleared before the dialog, so a cancelled New also leaves no row selected.
    context.state.selectedDevice = -1;
    const std::optional<int> type = context.ui.ChooseConfigurationType();
    if (!type) return;
    ApplyConfigurationType(context.state, *type);
    ShowConfigSheet(context.state, context.ui, "");  // the mode stays as set
}

void OpenConfigurationFile(FlowContext& context) {
    AppState& state = context.state;
    if (RemoteConfigurationForbidden(state)) {
        context.ui.ShowMessage(text::kRemoteForbiddenMessage);
        return;
    }
    const std::optional<std::string> path = context.ui.ChooseOpenFileName();
    if (!path || path->empty()) return;

    // The configuration is replaced before the file is checked, so a failed open leaves a fresh
    // default configuration.
    state.configuration = std::make_unique<CConfiguration>();
    std::ifstream file(Utf8Path(*path), std::ios::binary);
    std::error_code error;
    // A directory can open as a stream, so it is tested separately; the error code keeps
    // is_directory from throwing.
    if (!file || std::filesystem::is_directory(Utf8Path(*path), error)) {
        context.ui.ShowMessage(text::kFileNotFound);
        return;
    }
    state.configCaption = FileCaption(*path);
    std::string bytes(kMaxConfigurationFileBytes, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // gcount trims the buffer to the bytes actually read, so a shorter file keeps just its own
    // length.
    bytes.resize(static_cast<std::size_t>(file.gcount()));
    file.close();

    state.configMode = ReadInf(bytes, context.labels, *state.configuration);
    ShowConfigSheet(context.state, context.ui, "");  // the mode stays as set
}

bool SaveConfigurationFile(FlowContext& context) {
    AppState& state = context.state;
    // A flag of 0 means the Save came from the main window, not from the end of editing.
    if (state.closingSave == 0) {
        const std::optional<int> type = context.ui.ChooseConfigurationType();
        if (!type) return false;
        ApplyConfigurationType(state, *type);
    }
    // A failed read returns here, before the flag is reset below.
    if (state.saveSource >= 0 && !context.gateway.readConfiguration(state.configMode)) {
        return false;
    }

    const std::optional<std::string> path = context.ui.ChooseSaveFileName();
    bool written = false;
    if (path && !path->empty()) {
        const CConfiguration& configuration = state.EnsureConfiguration();
        const InfHeader header{
            state.configMode,
            InfFirmware(state.devices, state.selectedDevice, configuration),
            InfNetworkName(state.devices, state.configMode, state.selectedDevice, state.saveSource,
                           configuration),
        };
        written = ReplaceFileContents(*path, WriteInf(configuration, header, context.labels));
        if (!written) context.ui.ShowMessage(text::kSaveFailed);
    }
    // Reset even when the file dialog was cancelled or the write failed.
    state.closingSave = 0;
    return written;
}

}  // namespace kvr
