#pragma once

#include <QString>

class QWidget;

namespace kvr {

// Opens the user manual that lies next to the executable with the program the
// desktop chooses; when no program opens it, shows it in a help window of
// the utility itself (a manual that cannot be found is said there).
void OpenManual();

// The utility's own help window showing the HTML manual at |path|, or a line
// saying that it was not found; one window, raised on every call.
QWidget* ShowManualWindow(const QString& path);

}  // namespace kvr
