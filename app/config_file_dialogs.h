#pragma once
// The Open and Save As dialogs of *.inf files. Qt's own dialog is used (not
// the platform's), so it looks the same everywhere and tests can drive it.
// Both start in the folder of the last file opened or saved (remembered
// between runs).

#include <QFileDialog>

namespace kvr {

// Save As: filter "Config File (*.inf)", default extension "inf", no initial
// name, asks before overwriting.
void SetUpSaveConfigDialog(QFileDialog& dialog);

// Open: filters "Config File (*.inf)" and "All File (*.*)", default extension
// "inf". A name that does not exist may be typed; Open then says so.
void SetUpOpenConfigDialog(QFileDialog& dialog);

}  // namespace kvr
