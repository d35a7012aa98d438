// The main window's configuration file commands: New, Open and Save. The
// flows themselves are flow/config_files.
#include "flow/config_files.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"

namespace kvr {

void MainWindow::OnNew() {
    FlowContext context = MakeFlowContext(state_, ui_);
    NewConfiguration(context);
}

void MainWindow::OnOpen() {
    FlowContext context = MakeFlowContext(state_, ui_);
    OpenConfigurationFile(context);
}

void MainWindow::OnSave() {
    FlowContext context = MakeFlowContext(state_, ui_);
    SaveConfigurationFile(context);
}

}  // namespace kvr
