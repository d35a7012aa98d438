/*
 * Polls every 5 ms for a visible modal message box, keeps its text and accepts it; on a later tick
 * with no box showing, it makes the stored window active again.
 */
#include "gui/support/message_box_catcher.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

namespace kvr::test {

MessageBoxCatcher::MessageBoxCatcher(QWidget* window) : window_(window) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
}

QStringList MessageBoxCatcher::TakeTexts() {
    QStringList taken;
    taken.swap(texts_);
    return taken;
}

void MessageBoxCatcher::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    auto* box = qobject_cast<QMessageBox*>(modal);
    if (box != nullptr && box->isVisible()) {
        texts_.push_back(box->text());
        box->accept();
        // Reactivation waits for a tick with no box showing, once this one has closed.
        reactivate_ = true;
        return;
    }
    if (reactivate_) {
        reactivate_ = false;
        if (window_) ActivateWindow(window_);
    }
}

void ActivateWindow(QWidget* window) {
    // A null or hidden window is skipped.
    if (window == nullptr || !window->isVisible()) return;
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window, 30000);
}

}  // namespace kvr::test
