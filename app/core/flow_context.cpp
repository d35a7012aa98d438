/*
 * Builds the flow context whose gateway read and write callbacks capture state and ui by
 * reference, so both must outlive the returned context.
 */
#include "app/core/flow_context.h"

#include "app/core/read_configuration.h"
#include "app/core/write_configuration.h"

namespace kvr {

FlowContext MakeFlowContext(AppState& state, UserInterface& ui) {
    GatewayOperations gateway{
        [&state, &ui](int mode) { return ReadConfiguration(state, ui, mode); },
        [&state, &ui] { WriteConfiguration(state, ui); },
    };
    return {state, ui, std::move(gateway), ChineseFileLabels()};
}

}  // namespace kvr
