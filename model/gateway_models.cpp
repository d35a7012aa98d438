#include "model/gateway_models.h"

#include <array>

namespace kvr {
namespace {

// The older models have no name of their own in any list or file: a search
// shows them as other devices.
constexpr std::array<GatewayModel, 3> kGatewayModels = {{
    {kModelCodeKvr640Slim, "KVR-640Slim", true},
    {kModelCodeOlderSingleFramingPort, "", false},
    {kModelCodeOlderFullFramingPorts, "", false},
}};

}  // namespace

const GatewayModel* FindGatewayModel(std::uint32_t code) {
    for (const GatewayModel& model : kGatewayModels) {
        if (model.code == code) return &model;
    }
    return nullptr;
}

bool IsConfigurableModel(std::uint32_t code) {
    const GatewayModel* model = FindGatewayModel(code);
    return model != nullptr && model->configurable;
}

}  // namespace kvr
