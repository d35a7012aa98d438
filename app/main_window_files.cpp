// The main window's configuration file commands: New, Open and Save, each
// with the gateway the list highlights. The flows themselves are
// flow/file_flows.
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "flow/file_flows.h"

namespace kvr {

void MainWindow::OnNew() { CreateNewConfiguration(state_, ui_, SelectedTarget()); }

void MainWindow::OnOpen() { OpenFileForEditing(state_, ui_, SelectedTarget()); }

void MainWindow::OnSave() { SaveGatewayConfiguration(state_, ui_, SelectedTarget()); }

}  // namespace kvr
