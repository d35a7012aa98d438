#pragma once
// AddressSearchDialog: asks for the address of one gateway to search at. Its
// address edit starts empty each time the dialog opens; OK takes the four
// fields as dotted decimal text (an empty edit gives 0.0.0.0).

#include <QDialog>
#include <string>

#include "widgets/dialog_buttons.h"

namespace kvr {

class IpAddressEdit;

class AddressSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddressSearchDialog(QWidget* parent = nullptr);

    IpAddressEdit* addressEdit() const { return address_; }
    QPushButton* okButton() const { return buttons_.accept; }
    QPushButton* cancelButton() const { return buttons_.reject; }
    // The address OK took, as dotted text.
    const std::string& address() const { return text_; }

    int exec() override;

public slots:
    void accept() override;

private:
    IpAddressEdit* address_ = nullptr;
    DialogButtons buttons_;
    std::string text_;
};

}  // namespace kvr
