#include "app/qt_user_interface.h"

#include <QApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <thread>

#include "app/busy_wait_dialog.h"
#include "editor/configuration_sheet.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"
#include "res/text_ids.h"

namespace kvr {

QtUserInterface::QtUserInterface(AppState& state) : state_(state) {
    state_.exchangeSettings.cancel = &cancel_;
}

QtUserInterface::~QtUserInterface() {
    if (state_.exchangeSettings.cancel == &cancel_) state_.exchangeSettings.cancel = nullptr;
}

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

void QtUserInterface::ShowMessage(TextId id, const std::string& argument) {
    ShowKvrMessage(DialogOwner(), Tr(id).arg(FromGbk(argument)));
}

void QtUserInterface::RunBlocking(const std::function<void()>& step) {
    // A step that does not say what it does talks to a gateway.
    RunBlocking(step, StepNote{text::kTalkingNote, {}});
}

void QtUserInterface::RunBlocking(const std::function<void()>& step, const StepNote& note) {
    // The step runs on a worker thread while this thread keeps painting; user
    // input waits until the step is done, so the flow's order stays as it is.
    // Meanwhile the main window says what is happening and its buttons are
    // off. A step still running after a moment gets a wait window over the
    // window that started it, whose Cancel stops the exchange; that window is
    // modal, so input reaches nothing else.
    const QString noteText = note.text == kNoMessage
                                 ? QString()
                                 : Tr(note.text).arg(QString::fromStdString(note.address));
    if (busyIndicator_) busyIndicator_(noteText);
    QApplication::setOverrideCursor(Qt::BusyCursor);
    cancel_.Clear();

    bool finished = false;  // touched on this thread only
    QEventLoop firstMoment;
    BusyWaitDialog* waitWindow = nullptr;
    QObject finishing;  // delivers the worker's end to this thread
    std::thread worker([&] {
        step();
        QMetaObject::invokeMethod(
            &finishing,
            [&] {
                finished = true;
                firstMoment.quit();
                if (waitWindow != nullptr) waitWindow->Finish();
            },
            Qt::QueuedConnection);
    });
    QTimer::singleShot(cancelOfferDelay_, &firstMoment, &QEventLoop::quit);
    firstMoment.exec(QEventLoop::ExcludeUserInputEvents);
    if (!finished && note.cancellable) {
        BusyWaitDialog wait(DialogOwner(), noteText, [this] { cancel_.Request(); });
        waitWindow = &wait;
        ExecWindowModal(wait);
        waitWindow = nullptr;
    }
    // The end has been queued but not delivered yet (or no wait window ran).
    while (!finished) firstMoment.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    QApplication::restoreOverrideCursor();
    if (busyIndicator_) busyIndicator_(QString());
}

void QtUserInterface::RunConfigSheet(EditSession& session,
                                     const std::optional<GatewayTarget>& downloadTarget) {
    // One freshly built sheet per editing run, centred over the main window.
    ConfigurationSheet sheet(state_, session, downloadTarget, *this, parent_);
    ExecWindowModal(sheet);
}

}  // namespace kvr
