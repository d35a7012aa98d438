#include "app/qt_user_interface.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <thread>

#include "widgets/message_box.h"
#include "widgets/qt_text.h"
#include "res/text_ids.h"

namespace kvr {

QWidget* QtUserInterface::DialogOwner() const {
    QWidget* modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : parent_.data();
}

int QtUserInterface::ExecWindowModal(QDialog& dialog) {
    if (dialog.parentWidget() != nullptr) dialog.setWindowModality(Qt::WindowModal);
    return dialog.exec();
}

void QtUserInterface::ShowMessage(TextId id) {
    // A message about a field of the sheet (or of any other open dialog)
    // belongs over that dialog; one from the main window's own commands over
    // the main window.
    ShowKvrMessage(DialogOwner(), Tr(id));
}

void QtUserInterface::RunBlocking(const std::function<void()>& step) {
    // A step that does not say what it does talks to the selected gateway.
    RunBlocking(step, StepNote{text::kTalkingNote, state_.selectedAddress});
}

void QtUserInterface::RunBlocking(const std::function<void()>& step, const StepNote& note) {
    // The step runs on a worker thread while this thread keeps painting; user
    // input waits until the step is done, so the flow's order stays as it is.
    // Meanwhile the main window says what is happening and its buttons are off.
    QEventLoop loop;
    if (busyIndicator_) {
        busyIndicator_(note.text == kNoMessage
                           ? QString()
                           : Tr(note.text).arg(QString::fromStdString(note.address)));
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    std::thread worker([&] {
        step();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    QApplication::restoreOverrideCursor();
    if (busyIndicator_) busyIndicator_(QString());
}

}  // namespace kvr
