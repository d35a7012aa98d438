// The program's configuration sheet run: one freshly built sheet per editing
// run, centred over the main window.
#include "app/qt_user_interface.h"
#include "editor/configuration_sheet.h"

namespace kvr {

void QtUserInterface::RunConfigSheet(EditSession& session,
                                     const std::optional<GatewayTarget>& downloadTarget) {
    ConfigurationSheet sheet(state_, session, downloadTarget, *this, parent_);
    ExecWindowModal(sheet);
}

}  // namespace kvr
