// Members of QtUserInterface whose dialogs are not built yet. Each one moves
// to its dialog's file when the dialog arrives.
#include "app/qt_user_interface.h"

namespace kvr {

// -- password prompt --------------------------------------------------------

// -- remote reset confirmation ----------------------------------------------

// -- save-or-download choice ------------------------------------------------
std::optional<int> QtUserInterface::ChooseSaveOrDownload(bool) { return std::nullopt; }

// -- configuration changed prompt -------------------------------------------
bool QtUserInterface::AskSaveChangedConfiguration() { return false; }

// -- configuration type choice ----------------------------------------------
std::optional<int> QtUserInterface::ChooseConfigurationType() { return std::nullopt; }

// -- file dialogs -----------------------------------------------------------
std::optional<std::string> QtUserInterface::ChooseSaveFileName() { return std::nullopt; }

std::optional<std::string> QtUserInterface::ChooseOpenFileName() { return std::nullopt; }

// -- configuration sheet ----------------------------------------------------

}  // namespace kvr
