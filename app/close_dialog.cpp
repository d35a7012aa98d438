/*
 * Yes/No question dialog with fixed Chinese texts and the style's question icon. Yes accepts and
 * No rejects. Escape and the close box also reject, through QDialog. AskSaveChangedConfiguration
 * shows the dialog over parent_ with plain exec and returns true only when Yes accepted it.
 */
#include "app/close_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "app/qt_text.h"
#include "app/qt_user_interface.h"

namespace kvr {

CClose::CClose(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CClose"));
    // The texts of dialog template 148.
    setWindowTitle(QStringLiteral("提示"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(32, 32));
    auto* question = new QLabel(QStringLiteral("配置已更改，是否保存配置？"), this);
    auto* yes = new QPushButton(QStringLiteral("是(&Y)"), this);
    yes->setObjectName(ControlName(1));
    yes->setDefault(true);
    auto* no = new QPushButton(QStringLiteral("否(&N)"), this);
    no->setObjectName(ControlName(2));
    // With auto-default off, No never becomes the default when it has focus, so Enter keeps
    // pressing Yes.
    no->setAutoDefault(false);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(no, &QPushButton::clicked, this, &QDialog::reject);

    auto* message = new QHBoxLayout;
    message->addWidget(icon, 0, Qt::AlignTop);
    message->addWidget(question, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(yes);
    buttons->addWidget(no);
    // Stretches on both sides centre the two buttons.
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(message);
    layout->addLayout(buttons);
    // Focus starts on Yes, matching its default role.
    yes->setFocus();
}

bool QtUserInterface::AskSaveChangedConfiguration() {
    CClose dialog(parent_);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace kvr
