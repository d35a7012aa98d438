/*
 * The Ethernet tab of the configuration sheet. Prepare fills the method list once and shows the
 * name row only in background configuration. Load repairs the stored Ethernet values, puts them
 * into the controls and records what it showed, which is what Edited compares against. The name is
 * checked and written to the configuration as soon as its edit loses the focus. The method and
 * addresses reach the configuration only in Store, when the page is left. Choosing list index 1
 * (DHCP) disables the IP, mask and gateway edits; the DNS edits are never enabled.
 */
#include "editor/ethernet_page.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "flow/page_values.h"
#include "widgets/ip_address_edit.h"
#include "widgets/qt_text.h"
#include "widgets/focus_checked_edit.h"
#include "res/text_ids.h"

namespace kvr {

namespace {

// Compared with GbkLength of the typed text, not with its character count.
constexpr std::size_t kNameLimitBytes = 20;

// The characters of |text| before its first space.
QString UpToFirstSpace(const QString& text) {
    // With no space the whole text is kept, "ab cd" gives "ab", and a leading space gives an empty
    // result.
    const qsizetype space = text.indexOf(QLatin1Char(' '));
    return space < 0 ? text : text.left(space);
}

std::size_t GbkBytes(const QString& text) { return GbkLength(text.toStdString()); }

std::string OctetsText(const IpAddressEdit& edit) {
    const IpAddressEdit::Octets octets = edit.octets();
    return std::to_string(octets[0]) + '.' + std::to_string(octets[1]) + '.' +
           std::to_string(octets[2]) + '.' + std::to_string(octets[3]);
}

// The address labels: the text shown until the page is first shown, and the
// table text it then shows, in the order of EthernetPage::Address.
struct AddressLabel {
    TextId initialText;
    TextId text;
};
// Indexed by EthernetPage::Address, so the rows must stay in the enum's order, kIp first and kDns2
// last.
constexpr AddressLabel kAddressLabels[EthernetPage::kAddressCount] = {
    {text::kEthernetIpInitial, text::kEthernetIpLabel},
    {text::kEthernetMaskInitial, text::kEthernetMaskLabel},
    {text::kEthernetGatewayInitial, text::kEthernetGatewayLabel},
    {text::kEthernetDns1Initial, text::kEthernetDns1Label},
    {text::kEthernetDns2Initial, text::kEthernetDns2Label}};

}  // namespace

EthernetPage::EthernetPage(EditSession& session, UserInterface& ui, QWidget* parent)
    : SheetPage(session, Tr(text::kEthernetPageTitle), parent), ui_(ui) {
    nameLimitNote_ = new QLabel(Tr(text::kEthernetNameNote), this);

    nameLabel_ = new QLabel(Tr(text::kEthernetNameInitial), this);
    name_ = new FocusCheckedEdit(this);
    connect(name_, &FocusCheckedEdit::focusLeft, this, &EthernetPage::CheckName);

    methodLabel_ = new QLabel(Tr(text::kEthernetMethodInitial), this);
    method_ = new QComboBox(this);
    connect(method_, &QComboBox::activated, this, &EthernetPage::OnMethodChosen);

    for (int i = 0; i < kAddressCount; ++i) {
        addressLabels_[i] = new QLabel(Tr(kAddressLabels[i].initialText), this);
        addresses_[i] = new IpAddressEdit(this);
    }

    auto* grid = new QGridLayout(this);
    grid->addWidget(nameLimitNote_, 0, 0, 1, 2);
    grid->addWidget(nameLabel_, 1, 0);
    grid->addWidget(name_, 1, 1);
    grid->addWidget(methodLabel_, 2, 0);
    grid->addWidget(method_, 2, 1);
    for (int i = 0; i < kAddressCount; ++i) {
        // Address rows start at grid row 3, below the note, name and method rows; the stretch row
        // after them keeps the fields at the top.
        grid->addWidget(addressLabels_[i], 3 + i, 0);
        grid->addWidget(addresses_[i], 3 + i, 1, Qt::AlignLeft);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3 + kAddressCount, 1);
}

std::array<std::string*, EthernetPage::kAddressCount> EthernetPage::StoredAddresses(
    CConfiguration& configuration) {
    CEthernet& ethernet = configuration.m_ethernet;
    return {&ethernet.m_strIP, &ethernet.m_strMask, &ethernet.m_strGateway, &ethernet.m_strDNS1,
            &ethernet.m_strDNS2};
}

// The DNS edits stay disabled for both methods, yet Store still writes back what they hold.
void EthernetPage::EnableAddresses(bool dhcp) {
    addresses_[kIp]->setEnabled(!dhcp);
    addresses_[kMask]->setEnabled(!dhcp);
    addresses_[kGateway]->setEnabled(!dhcp);
    addresses_[kDns1]->setEnabled(false);
    addresses_[kDns2]->setEnabled(false);
}

void EthernetPage::ShowName(bool shown) {
    name_->setVisible(shown);
    nameLabel_->setVisible(shown);
}

// Runs once, on the first activation. Only a stored method of 0 or 1 selects a list item here;
// Load sets the index again after RepairEthernet.
void EthernetPage::Prepare() {
    method_->insertItem(0, Tr(text::kStaticConfiguration));
    method_->insertItem(1, Tr(text::kEthernetDhcpItem));
    if (configuration_) {
        const int method = configuration_->m_ethernet.m_nIPMode;
        if (method == 0 || method == 1) method_->setCurrentIndex(method);
    }
    const bool background = session_.mode() == ConfigurationMode::kBackground;
    ShowName(background);
    nameLimitNote_->setVisible(background);
    setWindowTitle(Tr(text::kEthernetPageText));
    nameLabel_->setText(Tr(text::kEthernetNameLabel));
    methodLabel_->setText(Tr(text::kEthernetMethodLabel));
    for (int i = 0; i < kAddressCount; ++i) addressLabels_[i]->setText(Tr(kAddressLabels[i].text));
}

// RepairEthernet runs before anything is shown, so what it changes becomes part of the baseline
// that SheetPage::Activate marks unchanged. The method index and address texts are recorded as the
// controls show them, not as stored.
bool EthernetPage::Load() {
    if (!configuration_) return false;
    CEthernet& ethernet = configuration_->m_ethernet;
    RepairEthernet(ethernet);
    method_->setCurrentIndex(ethernet.m_nIPMode);
    loadedMethod_ = method_->currentIndex();
    const auto stored = StoredAddresses(*configuration_);
    for (int i = 0; i < kAddressCount; ++i) {
        addresses_[i]->setText(FromGbk(*stored[i]));
        loadedAddresses_[i] = addresses_[i]->text();
    }
    name_->setText(loadedName_.Load(ethernet.m_strName));
    ShowName(session_.mode() == ConfigurationMode::kBackground);
    EnableAddresses(ethernet.m_nIPMode == 1);
    return true;
}

void EthernetPage::OnMethodChosen(int index) {
    EnableAddresses(index == 1);
    // The method itself is stored when the page is left.
}

void EthernetPage::CheckName() {
    if (!configuration_) return;
    CEthernet& ethernet = configuration_->m_ethernet;
    const QString typed = name_->text();
    // Over the limit the edit is emptied but m_strName is left as it was; the next Store works
    // from the empty edit.
    if (GbkBytes(typed) > kNameLimitBytes) {
        ui_.ShowMessage(text::kNameTooLong);
        name_->clear();
        return;
    }
    const QString taken = UpToFirstSpace(typed);
    if (taken.size() != typed.size()) ui_.ShowMessage(text::kNameHasSpace);
    name_->setText(taken);
    ethernet.m_strName = loadedName_.Store(taken);
}

// The name counts only in background configuration, where its row is visible.
bool EthernetPage::Edited() const {
    if (method_->currentIndex() != loadedMethod_) return true;
    for (int i = 0; i < kAddressCount; ++i) {
        if (addresses_[i]->text() != loadedAddresses_[i]) return true;
    }
    return session_.mode() == ConfigurationMode::kBackground &&
           loadedName_.Edited(name_->text());
}

// Never refuses the page change. A method index of -1 leaves m_nIPMode as it was. All five
// addresses are rewritten from the octets, the disabled DNS ones included.
bool EthernetPage::Store() {
    if (!configuration_) return true;
    CEthernet& ethernet = configuration_->m_ethernet;
    if (method_->currentIndex() >= 0) ethernet.m_nIPMode = method_->currentIndex();

    const auto stored = StoredAddresses(*configuration_);
    for (int i = 0; i < kAddressCount; ++i) *stored[i] = OctetsText(*addresses_[i]);

    const QString typed = name_->text();
    const QString taken = UpToFirstSpace(typed);
    name_->setText(taken);
    // The limit is tested on the untrimmed text: "abc" followed by a space and 25 more bytes is
    // over the limit though its first word is short, and an empty name is stored.
    ethernet.m_strName =
        GbkBytes(typed) > kNameLimitBytes ? std::string() : loadedName_.Store(taken);
    return true;
}

}  // namespace kvr
