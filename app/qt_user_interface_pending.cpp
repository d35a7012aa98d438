// Members of QtUserInterface whose dialogs are not built yet. Each one moves
// to its dialog's file when the dialog arrives.
#include "app/qt_user_interface.h"

namespace kvr {

// -- password prompt --------------------------------------------------------

// -- remote reset confirmation ----------------------------------------------

// -- save-or-download choice ------------------------------------------------

// -- configuration changed prompt -------------------------------------------

// -- configuration type choice ----------------------------------------------

// -- file dialogs -----------------------------------------------------------

// -- configuration sheet ----------------------------------------------------

}  // namespace kvr
