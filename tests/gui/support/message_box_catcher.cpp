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
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    texts_.push_back(box->text());
    box->accept();
    if (window_) QTimer::singleShot(0, window_, [window = window_] { ActivateWindow(window); });
}

void ActivateWindow(QWidget* window) {
    if (window == nullptr || !window->isVisible()) return;
    QApplication::setActiveWindow(window);
    (void)QTest::qWaitForWindowActive(window);
}

}  // namespace kvr::test
