/*
 * Builds the reset question over its two buttons. ConfirmRemoteReset runs it modal to the current
 * dialog owner and returns true only when it is accepted, so Cancel, Escape or closing the window
 * all mean no reset.
 */
#include "app/remote_reset_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/qt_text.h"
#include "app/qt_user_interface.h"
#include "res/text_ids.h"

namespace kvr {

RemoteResetDialog::RemoteResetDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RemoteResetDialog"));
    setWindowTitle(Tr(text::kResetTitle));
    question_ = new QLabel(Tr(text::kResetQuestion), this);
    // Cancel is the default button: Enter cancels the reset.
    buttons_ = MakeDialogButtons(this, Tr(text::kResetOk), Tr(text::kResetCancel),
                                 DefaultButton::kSecond);
    // With auto-default off, focusing the reset button does not make it Enter's target, so the
    // kSecond default stays on Cancel.
    buttons_.accept->setAutoDefault(false);
    buttons_.reject->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question_);
    layout->addWidget(buttons_.box);
    buttons_.reject->setFocus();
}

bool QtUserInterface::ConfirmRemoteReset() {
    RemoteResetDialog dialog(DialogOwner());
    return ExecWindowModal(dialog) == QDialog::Accepted;
}

}  // namespace kvr
