// kvr-508: the KVR-508 configuration utility.
#include "flow/app_state.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "app/application.h"
#include "app/preview_setting.h"

int main(int argc, char** argv) {
    kvr::Application app(argc, argv);
    kvr::AppState state;
    state.previewBeforeWrite = kvr::LoadPreviewSetting();
    kvr::QtUserInterface ui(state);
    kvr::MainWindow window(state, ui);
    window.show();
    return app.exec();
}
