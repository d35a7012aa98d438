#pragma once

#include <QString>

class QWidget;

namespace kvr {

// Opens the user manual (next to the executable, or installed in
// share/kvr-508/manual beside its bin folder) with the program the desktop
// chooses; when no program opens it, shows it in a help window of
// the utility itself (a manual that cannot be found is said there).
void OpenManual();

// The manual of the interface language for a program in |programFolder|:
// beside it (a build, a copied folder), else where an installation puts it,
// share/kvr-508/manual beside the program's bin folder (/usr/bin ->
// /usr/share/kvr-508/manual, and the same under any other prefix). When
// neither holds it, the path beside the program (for "not found").
QString ManualPath(const QString& programFolder);

// The utility's own help window showing the HTML manual at |path|, or a line
// saying that it was not found; one window, raised on every call.
QWidget* ShowManualWindow(const QString& path);

}  // namespace kvr
