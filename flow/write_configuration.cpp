#include "flow/write_configuration.h"

#include "flow/password_flow.h"
#include "flow/remote_reset.h"
#include "protocol/config_block.h"
#include "protocol/config_exchange.h"
#include "protocol/password_exchange.h"
#include "protocol/password_frame.h"
#include "protocol/tcp_exchange.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// A configuration read from the gateway during this run carries one of the
// two read captions; one from New or Open carries another.
bool WasReadFromGateway(const AppState& state) {
    return state.configCaption == Text(text::kUserConfiguration) ||
           state.configCaption == Text(text::kBackgroundConfiguration);
}

// Sends the stored password again on a fresh connection. The connection is
// bounded like every other (the blocking connect of old could wait minutes).
bool Reauthenticate(AppState& state, UserInterface& ui, int mode, net::Socket& socket) {
    proto::PasswordExchange exchange;
    ui.RunBlocking([&] {
        exchange = proto::ExchangePassword(state.selectedAddress, mode, state.storedPassword,
                                           {text::kReauthNotConnected, text::kNoPasswordAnswer});
    });
    if (!exchange.outcome.ok()) {
        if (exchange.outcome.message != proto::kNoMessage) ui.ShowMessage(exchange.outcome.message);
        return false;
    }
    const bool accepted = proto::IsPasswordReplyOk(exchange.answer, mode);
    state.passwordAnswer = {};
    if (!accepted) {
        ui.ShowMessage(text::kWrongPassword);
        return false;
    }
    socket = std::move(exchange.connection);
    return true;
}

// The connection the block goes over: authenticated when the mode is
// protected, plain otherwise. False (message shown) when there is none.
bool ConnectForWrite(AppState& state, UserInterface& ui, int mode, net::Socket& socket) {
    if (state.PasswordVerifiedOfMode()) {
        if (WasReadFromGateway(state)) return Reauthenticate(state, ui, mode, socket);
        if (ValidatePasswordWithPrompt(state, ui, mode) != PasswordCheck::kAccepted) return false;
        socket = std::move(state.validatedConnection);
        return true;
    }
    proto::Outcome outcome;
    ui.RunBlocking([&] {
        outcome = proto::OpenAndConnect(state.selectedAddress, text::kWriteNotConnected, socket);
    });
    if (outcome.message != proto::kNoMessage) ui.ShowMessage(outcome.message);
    return outcome.ok();
}

}  // namespace

bool WriteConfiguration(AppState& state, UserInterface& ui) {
    state.applyResult = 0;
    if (!state.configuration) return false;
    if (!proto::IsBlockLayoutKnown(state.configuration->m_nModelCode)) {
        ui.ShowMessage(text::kUnsupportedModelConfiguration);
        return false;
    }
    const int mode = state.configMode;
    net::Socket socket;
    if (!ConnectForWrite(state, ui, mode, socket)) return false;

    const std::vector<std::uint8_t> request = proto::BuildWriteRequest(*state.configuration, mode);
    proto::Outcome outcome;
    ui.RunBlocking([&] {
        outcome = proto::WriteBlock(socket, request, mode);
        socket.Close();
    });
    if (!outcome.ok()) {
        if (outcome.message != proto::kNoMessage) ui.ShowMessage(outcome.message);
        return false;
    }
    state.applyResult = 1;
    RemoteReset(state, ui);
    return true;
}

}  // namespace kvr
