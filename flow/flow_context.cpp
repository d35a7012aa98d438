/*
 * Builds the flow context. Its gateway operations are lambdas that capture state and ui by
 * reference, so the context must not outlive either. The file labels are the Chinese ones.
 */
#include "flow/flow_context.h"

#include "flow/read_configuration.h"
#include "flow/write_configuration.h"

namespace kvr {

FlowContext MakeFlowContext(AppState& state, UserInterface& ui) {
    GatewayOperations gateway{
        [&state, &ui](int mode) { return ReadConfiguration(state, ui, mode); },
        [&state, &ui] { WriteConfiguration(state, ui); },
    };
    return {state, ui, std::move(gateway), ChineseFileLabels()};
}

}  // namespace kvr
