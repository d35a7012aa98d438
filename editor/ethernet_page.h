#pragma once
// EthernetPage: the Ethernet page, first tab in both configuration modes.
// It edits the network name (background configuration only), the IP
// configuration method and the IP address, subnet mask and default gateway,
// and shows the two DNS servers read-only.

#include <array>

#include "flow/user_interface.h"
#include "editor/sheet_page.h"
#include "widgets/loaded_text.h"

class QComboBox;
class QLabel;

namespace kvr {

class IpAddressEdit;
class FocusCheckedEdit;

class EthernetPage : public SheetPage {
    Q_OBJECT
public:
    // The address edits in the order IP address, subnet mask, default
    // gateway, DNS1, DNS2.
    enum Address { kIp, kMask, kGateway, kDns1, kDns2, kAddressCount };

    EthernetPage(EditSession& session, UserInterface& ui, QWidget* parent = nullptr);

    // Shown in background configuration only, above the fields.
    QLabel* nameLimitNote() const { return nameLimitNote_; }
    QLabel* nameLabel() const { return nameLabel_; }
    FocusCheckedEdit* nameEdit() const { return name_; }
    QLabel* methodLabel() const { return methodLabel_; }
    QComboBox* methodCombo() const { return method_; }
    QLabel* addressLabel(Address which) const { return addressLabels_[which]; }
    IpAddressEdit* addressEdit(Address which) const { return addresses_[which]; }

    bool Store() override;
    bool Edited() const override;
    // Enter on this page only runs the focused field's check.
    bool EnterPressesOk() const override { return false; }

    // Immediate checks while editing: the name when its edit loses the
    // focus, the method as soon as one is chosen in the list.
    void CheckName();
    void OnMethodChosen(int index);

protected:
    void Prepare() override;
    bool Load() override;

private:
    std::array<std::string*, kAddressCount> StoredAddresses(CConfiguration& configuration);
    void EnableAddresses(bool dhcp);
    void ShowName(bool shown);

    UserInterface& ui_;
    QLabel* nameLimitNote_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    FocusCheckedEdit* name_ = nullptr;
    QLabel* methodLabel_ = nullptr;
    QComboBox* method_ = nullptr;
    std::array<QLabel*, kAddressCount> addressLabels_{};
    std::array<IpAddressEdit*, kAddressCount> addresses_{};
    LoadedText loadedName_;  // keeps a stored name the user did not retype
    std::array<QString, kAddressCount> loadedAddresses_{};
    int loadedMethod_ = 0;
};

}  // namespace kvr
