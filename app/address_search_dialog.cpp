#include "widgets/dialog_buttons.h"
#include "app/address_search_dialog.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/ip_address_edit.h"
#include "widgets/qt_text.h"
#include "res/text_ids.h"

namespace kvr {

AddressSearchDialog::AddressSearchDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("AddressSearchDialog"));
    setWindowTitle(Tr(text::kSearchAtIpCaption));
    address_ = new IpAddressEdit(this);
    address_->setObjectName(ControlName(1086));
    const auto [ok, cancel] =
        MakeDialogButtons(this, Tr(text::kSearchAtIpOk), Tr(text::kSearchAtIpCancel));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(address_);
    layout->addLayout(buttons);
    setFixedWidth(300);
}

int AddressSearchDialog::exec() {
    address_->clear();
    address_->setFocus();
    return QDialog::exec();
}

void AddressSearchDialog::accept() {
    text_ = address_->text().toStdString();
    QDialog::accept();
}

}  // namespace kvr
