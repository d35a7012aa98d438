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
    auto* ok = new QPushButton(Tr(text::kSearchAtIpOk), this);
    ok->setObjectName(ControlName(1));
    ok->setDefault(true);
    auto* cancel = new QPushButton(Tr(text::kSearchAtIpCancel), this);
    cancel->setObjectName(ControlName(2));
    connect(ok, &QPushButton::clicked, this, &CAppointIpAddr::accept);
    connect(cancel, &QPushButton::clicked, this, &CAppointIpAddr::reject);

    auto* buttons = new QHBoxLayout;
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
    text_ = address_->text().toStdString();
    QDialog::accept();
}

}  // namespace kvr
