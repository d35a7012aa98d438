/*
 * Address prompt for searching at one gateway. It is named through ControlName and puts OK and
 * Cancel in its own right-aligned row. exec clears and focuses the edit before showing it. accept
 * stores the edit's dotted text in text_ before closing.
 */
#include "app/dialog_buttons.h"
#include "app/appoint_ip_addr_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ip_address_edit.h"
#include "app/qt_text.h"
#include "res/text_ids.h"

namespace kvr {

CAppointIpAddr::CAppointIpAddr(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("CAppointIpAddr"));
    setWindowTitle(Tr(text::kSearchAtIpCaption));
    address_ = new IpAddressEdit(this);
    address_->setObjectName(ControlName(1086));
    // The button factory's result is unpacked into the two buttons, which are laid out below by
    // hand.
    const auto [ok, cancel] =
        MakeDialogButtons(this, Tr(text::kSearchAtIpOk), Tr(text::kSearchAtIpCancel));

    auto* buttons = new QHBoxLayout;
    // The leading stretch pushes OK and Cancel to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(address_);
    layout->addLayout(buttons);
    setFixedWidth(300);
}

int CAppointIpAddr::exec() {
    address_->clear();
    address_->setFocus();
    return QDialog::exec();
}

void CAppointIpAddr::accept() {
    // Stored before closing, so the text is still readable after exec returns Accepted.
    text_ = address_->text().toStdString();
    QDialog::accept();
}

}  // namespace kvr
