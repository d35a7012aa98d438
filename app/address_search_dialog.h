#pragma once
// AddressSearchDialog: asks for the address of one gateway to search at. Its
// address control (1086) starts empty each time the dialog opens; OK takes
// the four fields as "%u.%u.%u.%u" (an empty control gives 0.0.0.0).

#include <QDialog>
#include <string>

namespace kvr {

class IpAddressEdit;

class AddressSearchDialog : public QDialog {
    Q_OBJECT
public:
    explicit AddressSearchDialog(QWidget* parent = nullptr);

    IpAddressEdit* addressEdit() const { return address_; }
    // The address OK took, as dotted text.
    const std::string& address() const { return text_; }

    int exec() override;

public slots:
    void accept() override;

private:
    IpAddressEdit* address_ = nullptr;
    std::string text_;
};

}  // namespace kvr
