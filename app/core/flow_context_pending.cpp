// Stand-in for the program's flow context until the gateway operations are
// built: the read and the write fail without a word.
#include "app/core/flow_context.h"

namespace kvr {

FlowContext MakeFlowContext(AppState& state, UserInterface& ui) {
    GatewayOperations gateway{
        [](int) { return false; },
        [&state] { state.applyResult = 0; },
    };
    return {state, ui, std::move(gateway), ChineseFileLabels()};
}

}  // namespace kvr
