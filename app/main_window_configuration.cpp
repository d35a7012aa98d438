// The configuration commands of the main window: "用户参数配置" and a double
// click on a row open the user configuration, "后台参数配置" the background one.
#include "flow/editing_flow.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"

namespace kvr {

void MainWindow::OnUserConfiguration() { OpenConfiguration(state_, ui_, kUserMode); }

void MainWindow::OnBackgroundConfiguration() { OpenConfiguration(state_, ui_, kBackgroundMode); }

}  // namespace kvr
