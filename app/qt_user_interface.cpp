#include "app/qt_user_interface.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <thread>

#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace kvr {

void QtUserInterface::ShowMessage(TextId id) {
    // A message about a field of the sheet (or of any other open dialog)
    // belongs over that dialog; one from the main window's own commands over
    // the main window.
    QWidget* modal = QApplication::activeModalWidget();
    ShowKvrMessage(modal != nullptr ? modal : parent_.data(), Tr(id));
}

void QtUserInterface::RunBlocking(const std::function<void()>& step) {
    // The step runs on a worker thread while this thread keeps painting; user
    // input waits until the step is done, so the flow's order stays as it is.
    QEventLoop loop;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    std::thread worker([&] {
        step();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    QApplication::restoreOverrideCursor();
}

}  // namespace kvr
