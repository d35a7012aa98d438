// kvr-508: the KVR-508 configuration utility.
#include "app/core/app_state.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "app/vr508_app.h"

int main(int argc, char** argv) {
    kvr::CVR_508App app(argc, argv);
    kvr::AppState state;
    kvr::QtUserInterface ui(state);
    kvr::CVR_508Dlg window(state, ui);
    window.show();
    return app.exec();
}
