// Members of QtUserInterface whose dialogs are not built yet. Each one moves
// to its dialog's file when the dialog arrives.
#include "app/qt_user_interface.h"

namespace kvr {

// -- password prompt --------------------------------------------------------
bool QtUserInterface::RunPasswordPrompt(const std::function<bool(const std::string&)>&) {
    return false;
}

// -- remote reset confirmation ----------------------------------------------
bool QtUserInterface::ConfirmRemoteReset() { return false; }

// -- save-or-download choice ------------------------------------------------

// -- configuration changed prompt -------------------------------------------

// -- configuration type choice ----------------------------------------------

// -- file dialogs -----------------------------------------------------------

// -- configuration sheet ----------------------------------------------------
void QtUserInterface::RunConfigSheet() {}

}  // namespace kvr
