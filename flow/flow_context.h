#pragma once
// What the file operations and the end-of-editing choices work with: the
// shared state, the user, the two gateway operations they may call, and the
// password labels of the user-interface language for the *.inf files.

#include <functional>

#include "flow/app_state.h"
#include "flow/user_interface.h"
#include "model/file_labels.h"

namespace kvr {

struct GatewayOperations {
    // ReadConfiguration(mode): replaces the working configuration by the
    // selected gateway's; false (after its own messages) when it failed.
    std::function<bool(int mode)> readConfiguration;
    // WriteConfiguration(): writes the working configuration to the selected
    // gateway, offers the remote reset, and leaves its outcome in the apply
    // result flag.
    std::function<void()> writeConfiguration;
};

struct FlowContext {
    AppState& state;
    UserInterface& ui;
    GatewayOperations gateway;
    FileLabels labels;
};

// The program's context: the real gateway operations on |state| and |ui|,
// and the labels of the Chinese user interface.
FlowContext MakeFlowContext(AppState& state, UserInterface& ui);

}  // namespace kvr
