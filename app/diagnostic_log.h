#pragma once
// The diagnostic log of the window: a checkable menu entry "诊断日志" that
// turns the frame trace on (the user chooses the file) and off. The trace is
// held in the application state; every exchange the window makes records its
// frames there while it is on.

class QAction;
class QMenu;
class QWidget;

namespace kvr {

struct AppState;

// Adds the entry to |menu|; file dialog and messages are owned by |parent|.
QAction* AddDiagnosticLogAction(QMenu& menu, AppState& state, QWidget* parent);

}  // namespace kvr
