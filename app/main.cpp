// kvr-508: the KVR-508 configuration utility.
#include <cstdio>
#include <cstring>

#include "flow/app_state.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "app/application.h"
#include "app/user_settings.h"
#include "res/version.h"

int main(int argc, char** argv) {
    // Answered before any window system is asked for: a package check or a
    // script needs no display for it.
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("kvr-508 %s\n", kvr::kVersion);
        return 0;
    }
    kvr::Application app(argc, argv);
    kvr::AppState state;
    state.previewBeforeWrite = kvr::settings::LoadPreviewBeforeWrite();
    state.broadcastSearch.destination = kvr::proto::BroadcastDestination();
    kvr::QtUserInterface ui(state);
    kvr::MainWindow window(state, ui);
    window.show();
    return app.exec();
}
