#include "widgets/dialog_buttons.h"
#include "app/remote_reset_dialog.h"

#include <QHBoxLayout>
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
    auto* question = new QLabel(Tr(text::kResetQuestion), this);
    question->setObjectName(ControlName(1172));
    // Cancel is the default button: Enter cancels the reset.
    const auto [ok, cancel] = MakeDialogButtons(this, Tr(text::kResetOk), Tr(text::kResetCancel),
                                                DefaultButton::kReject);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(question);
    layout->addLayout(buttons);
    cancel->setFocus();
}

bool QtUserInterface::ConfirmRemoteReset() {
    RemoteResetDialog dialog(parent_);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace kvr
