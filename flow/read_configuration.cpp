#include "flow/read_configuration.h"

#include "flow/password_flow.h"
#include "protocol/config_block.h"
#include "protocol/config_exchange.h"
#include "protocol/tcp_exchange.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

constexpr const char* kKvr640SlimModel = "KVR-640Slim";

}  // namespace

bool ReadConfiguration(AppState& state, UserInterface& ui, int mode) {
    const CEquipment* device = DeviceAt(state.devices, state.selectedDevice);
    if (device == nullptr) return false;
    // The record's texts, taken before any dialog runs.
    const std::string address = device->m_strIP;
    const std::string model = device->m_strModel;
    const bool remoteForbidden = device->m_strRemote == Text(text::kRemoteForbiddenReadCheck);
    const bool passwordNeeded =
        (mode == kBackgroundMode ? device->m_strAdminPwd : device->m_strUserPwd) ==
        Text(text::kPasswordYesRowCheck);

    state.EnsureConfiguration();
    state.configMode = mode;

    net::Socket socket;
    if (passwordNeeded) {
        if (ValidatePasswordWithPrompt(state, ui, mode) != PasswordCheck::kAccepted) return false;
        socket = std::move(state.validatedConnection);
    } else {
        (mode == kBackgroundMode ? state.backgroundPasswordVerified : state.userPasswordVerified) =
            false;
    }
    if (remoteForbidden) {
        ui.ShowMessage(text::kRemoteForbiddenRead);
        return false;  // a connection taken over from the prompt closes here
    }

    state.configuration = std::make_unique<CConfiguration>();
    CConfiguration& configuration = *state.configuration;
    if (model == kKvr640SlimModel) configuration.m_nModelCode = kModelCodeKvr640Slim;
    if (!proto::IsBlockLayoutKnown(configuration.m_nModelCode)) {
        ui.ShowMessage(text::kUnsupportedModelConfiguration);
        return false;
    }

    proto::Outcome outcome;
    proto::ReadReply reply;
    ui.RunBlocking([&] {
        if (!passwordNeeded) {
            outcome = proto::OpenAndConnect(address, text::kReadNotConnected, socket);
            if (!outcome.ok()) return;
        }
        reply = proto::ReadBlock(socket, mode);
        outcome = reply.outcome;
        socket.Close();
    });
    if (!outcome.ok()) {
        if (outcome.message != proto::kNoMessage) ui.ShowMessage(outcome.message);
        return false;
    }
    proto::FillConfigurationFromBlock(reply.block, mode, configuration);
    state.configMode = mode;
    return true;
}

}  // namespace kvr
