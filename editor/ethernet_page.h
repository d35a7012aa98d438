#pragma once
// EthernetPage: the Ethernet page, first tab in both configuration modes.
// It edits the network name (background configuration only), the IP
// configuration method and the IP address, subnet mask and default gateway,
// and shows the two DNS servers read-only.

#include <array>

#include "flow/user_interface.h"
#include "editor/sheet_page.h"

class QComboBox;
class QLabel;

namespace kvr {

class IpAddressEdit;
class FocusCheckedEdit;

class EthernetPage : public SheetPage {
    Q_OBJECT
public:
    EthernetPage(AppState& state, UserInterface& ui, QWidget* parent = nullptr);

    bool Store() override;

    // Immediate checks while editing.
    void OnKillfocusName();
    void OnSelendokIPMode(int index);

protected:
    void Prepare() override;
    bool Load() override;

private:
    // The address controls in the order IP address, subnet mask, default
    // gateway, DNS1, DNS2.
    enum Address { kIp, kMask, kGateway, kDns1, kDns2, kAddressCount };
    std::array<std::string*, kAddressCount> StoredAddresses(CConfiguration& configuration);
    void EnableAddresses(bool dhcp);
    void ShowName(bool shown);

    UserInterface& ui_;
    QLabel* notice_ = nullptr;
    QLabel* nameLabel_ = nullptr;
    FocusCheckedEdit* name_ = nullptr;
    QComboBox* method_ = nullptr;
    std::array<QLabel*, 7> labels_{};  // 1132 .. 1138
    std::array<IpAddressEdit*, kAddressCount> addresses_{};
};

}  // namespace kvr
