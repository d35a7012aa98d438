// The configuration commands of the main window: "用户参数配置" and a double
// click on a row open the user configuration, "后台参数配置" the background one,
// of the gateway the list highlights.
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "flow/gateway_flows.h"

namespace kvr {

void MainWindow::OnUserConfiguration() {
    if (const std::optional<GatewayTarget> target = SelectedTarget()) {
        EditGatewayConfiguration(state_, ui_, *target, ConfigurationMode::kUser);
    }
}

void MainWindow::OnBackgroundConfiguration() {
    if (const std::optional<GatewayTarget> target = SelectedTarget()) {
        EditGatewayConfiguration(state_, ui_, *target, ConfigurationMode::kBackground);
    }
}

}  // namespace kvr
