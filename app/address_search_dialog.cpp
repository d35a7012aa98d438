/*
 * Asks for one gateway address. exec clears the edit and focuses it. accept copies the edit's text
 * and then closes the dialog. QtUserInterface::AskSearchAddress runs the dialog window-modal and
 * returns that text, or nothing when the dialog is cancelled.
 */
#include "app/address_search_dialog.h"

#include "app/qt_user_interface.h"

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
    buttons_ = MakeDialogButtons(this, Tr(text::kSearchAtIpOk), Tr(text::kSearchAtIpCancel));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(address_);
    layout->addWidget(buttons_.box);
    setFixedWidth(300);
}

int AddressSearchDialog::exec() {
    // Clearing on each exec means a dialog that is shown again never starts with the previous
    // address.
    address_->clear();
    address_->setFocus();
    return QDialog::exec();
}

void AddressSearchDialog::accept() {
    // The text is taken before QDialog::accept so that address() already holds it when exec
    // returns; Cancel never reaches this line.
    text_ = address_->text().toStdString();
    QDialog::accept();
}

std::optional<std::string> QtUserInterface::AskSearchAddress() {
    AddressSearchDialog prompt(parent_);
    prompt.setWindowModality(Qt::WindowModal);  // the report windows stay usable
    if (prompt.exec() != QDialog::Accepted) return std::nullopt;
    return prompt.address();
}

}  // namespace kvr
