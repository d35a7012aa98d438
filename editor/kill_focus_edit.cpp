/*
 * A line edit that emits killFocus when it loses the focus, except when its window deactivates or
 * a popup opens.
 */
#include "editor/kill_focus_edit.h"

#include <QFocusEvent>

namespace kvr {

void KillFocusEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    emit killFocus();
}

}  // namespace kvr
