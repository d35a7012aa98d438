#pragma once
// The window's configuration file flows: New, Open and Save of the main
// window, and the save of the working configuration that ends an editing run.

#include "flow/app_state.h"
#include "flow/user_interface.h"

namespace kvr {

// Makes sure there is a working configuration and runs the sheet on it.
void ShowSheet(AppState& state, UserInterface& ui);

// The confirmed configuration-type choice: caption "新建", a fresh
// configuration with the defaults of |mode| as the working configuration, and
// the configuration mode |mode|.
void StartNewConfiguration(AppState& state, ConfigurationMode mode);

// New: nothing selected, the type choice, and on OK the sheet on the new
// configuration.
void CreateNewConfiguration(AppState& state, UserInterface& ui);

// Open: refused for a selected gateway that forbids remote configuration;
// otherwise the chosen file fills a fresh working configuration, sets the
// configuration mode and the caption (the file name), and the sheet opens on
// it. "文件不存在!" when the file cannot be read, and a message of its own for
// a FIFO, device or directory, which is never read (the working configuration
// is fresh then, and no sheet opens). A file without the type line of a
// configuration opens on the defaults, after a message that says so.
void OpenFileForEditing(AppState& state, UserInterface& ui);

// Save in the main window: the type choice, a fresh configuration of that
// type, the read of the selected gateway when a row was clicked since the
// last editing run, then SaveWorkingConfiguration. True when the file was
// written.
bool SaveGatewayConfiguration(AppState& state, UserInterface& ui);

// The save dialog and the file of the working configuration as it is. The
// file replaces the chosen one only when it was written completely; a
// failure is reported. True when the file was written.
bool SaveWorkingConfiguration(AppState& state, UserInterface& ui);

}  // namespace kvr
