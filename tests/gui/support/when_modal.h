#pragma once
// Acts on the next modal dialog of type |Dialog| once it is shown, from the
// event loop of the code under test that opened it.

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kvr::testing {

template <typename Dialog>
void WhenModal(std::function<void(Dialog*)> act) {
    // Owned by the application, so that a timer whose dialog never came is
    // still deleted (LeakSanitizer would report it otherwise).
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    auto done = std::make_shared<bool>(false);
    QObject::connect(timer, &QTimer::timeout, [timer, act, done] {
        if (*done) return;
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        *done = true;
        timer->stop();
        timer->deleteLater();
        act(dialog);
    });
    timer->start();
}

}  // namespace kvr::testing
