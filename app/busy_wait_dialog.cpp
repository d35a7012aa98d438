/*
 * Wait dialog with a note and one Cancel button. Cancel, Escape and the close box all route to the
 * overridden reject. That reject never closes the dialog: it disables Cancel, shows the cancelling
 * note and calls requestCancel_. Only Finish ends the dialog.
 */
#include "app/busy_wait_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "res/text_ids.h"
#include "widgets/dialog_buttons.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace kvr {

BusyWaitDialog::BusyWaitDialog(QWidget* parent, const QString& note,
                               std::function<void()> requestCancel)
    : QDialog(parent), requestCancel_(std::move(requestCancel)) {
    setObjectName(QStringLiteral("BusyWaitDialog"));
    setWindowTitle(kMessageCaption);
    note_ = new QLabel(note, this);
    const ButtonRow buttons = MakeButtonRow(this, {Tr(text::kBusyWaitCancel)}, DefaultButton::kFirst);
    cancel_ = buttons.buttons[0];
    // Connected to the overridden reject rather than QDialog::reject, so clicking Cancel leaves
    // the dialog open.
    connect(cancel_, &QPushButton::clicked, this, &BusyWaitDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(note_);
    layout->addWidget(buttons.box);
    setMinimumWidth(320);
}

void BusyWaitDialog::reject() {
    // The disabled button marks a request already sent, so repeated Escape or close clicks call
    // requestCancel_ only once.
    if (!cancel_->isEnabled()) return;  // already cancelling
    cancel_->setEnabled(false);
    note_->setText(Tr(text::kCancellingNote));
    // An empty callback is allowed: the note still changes, but no stop is requested.
    if (requestCancel_) requestCancel_();
}

}  // namespace kvr
