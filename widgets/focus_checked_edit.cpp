/*
 * Emits focusLeft after the normal line-edit focus-out handling, unless focus went to another
 * active window or a popup.
 */
#include "widgets/focus_checked_edit.h"

#include <QFocusEvent>

namespace kvr {

void FocusCheckedEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) return;
    emit focusLeft();
}

}  // namespace kvr
