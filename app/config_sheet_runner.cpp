// The program's configuration sheet run: one freshly built sheet per editing
// run, centred over the main window.
#include "app/qt_user_interface.h"
#include "editor/my_property_sheet.h"

namespace kvr {

void QtUserInterface::RunConfigSheet() {
    CMyPropertySheet sheet(state_, *this, parent_);
    sheet.exec();
}

}  // namespace kvr
