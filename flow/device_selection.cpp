#include "flow/device_selection.h"

namespace kvr {

std::optional<GatewayTarget> SelectableTarget(const DeviceList& devices, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= devices.size()) return std::nullopt;
    const GatewayRecord& record = devices[static_cast<std::size_t>(row)];
    if (!record.foundAtAddress && !IsConfigurableModel(record.modelCode)) return std::nullopt;
    return TargetOf(record);
}

}  // namespace kvr
