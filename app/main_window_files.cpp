// The main window's configuration file commands: New (1174), Open (1006)
// and Save (1108). The flows themselves are app/core/config_files.
#include "app/core/config_files.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"

namespace kvr {

void CVR_508Dlg::OnNew() {
    FlowContext context = MakeFlowContext(state_, ui_);
    NewConfiguration(context);
}

void CVR_508Dlg::OnOpen() {
    FlowContext context = MakeFlowContext(state_, ui_);
    OpenConfigurationFile(context);
}

void CVR_508Dlg::OnSave() {
    FlowContext context = MakeFlowContext(state_, ui_);
    SaveConfigurationFile(context);
}

}  // namespace kvr
