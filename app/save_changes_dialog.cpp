/*
 * Builds a question dialog with the standard question icon beside its text and centred Yes/No
 * buttons. AskSaveChangedConfiguration runs it modal to the dialog owner and returns true only
 * when it is accepted, so No, Escape and closing all count as no.
 */
#include "app/save_changes_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "widgets/qt_text.h"
#include "app/qt_user_interface.h"
#include "res/text_ids.h"

namespace kvr {

SaveChangesDialog::SaveChangesDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaveChangesDialog"));
    setWindowTitle(Tr(text::kSaveChangesTitle));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* question = new QLabel(Tr(text::kSaveChangesQuestion), this);
    buttons_ = MakeDialogButtons(this, Tr(text::kSaveChangesYes), Tr(text::kSaveChangesNo));
    // Only No loses auto-default, so moving focus onto it does not take the Enter target away from
    // Yes.
    buttons_.reject->setAutoDefault(false);

    auto* message = new QHBoxLayout;
    message->addWidget(icon, 0, Qt::AlignTop);
    message->addWidget(question, 1);
    buttons_.box->setCenterButtons(true);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addWidget(buttons_.box);
    buttons_.accept->setFocus();
}

bool QtUserInterface::AskSaveChangedConfiguration() {
    SaveChangesDialog dialog(DialogOwner());
    return ExecWindowModal(dialog) == QDialog::Accepted;
}

}  // namespace kvr
