// The Ethernet page: address repairs, the method and DHCP, the name rules and
// Enter, the changed flag.
#include "widgets/ip_address_edit.h"
#include "gui/support/sheet_fixture.h"
#include "res/gbk.h"

namespace kvr {
namespace {

class EthernetPageTest : public test::SheetFixture {
protected:
    // Stores a full static configuration before each test; tests then Open a sheet in one mode,
    // and the looping tests reset the field they check, because leaving the page writes the
    // controls back.
    void SetUp() override {
        CEthernet& ethernet = Current().m_ethernet;
        ethernet.m_strName = "gw1";
        ethernet.m_strIP = "192.168.1.20";
        ethernet.m_strMask = "255.255.255.0";
        ethernet.m_strGateway = "192.168.1.1";
        ethernet.m_strDNS1 = "8.8.8.8";
        ethernet.m_strDNS2 = "8.8.4.4";
    }
    IpAddressEdit* Address(EthernetPage::Address which) {
        return ethernetPage()->addressEdit(which);
    }
    QLineEdit* Name() { return ethernetPage()->nameEdit(); }
    QComboBox* Method() { return ethernetPage()->methodCombo(); }
    // The stored record: the page reads it when opened and writes its controls back into it when
    // it is left.
    CEthernet& ethernet() { return Current().m_ethernet; }

    // The addresses enabled under static configuration; the two in kDns stay disabled whatever the
    // method.
    static constexpr EthernetPage::Address kEditable[] = {EthernetPage::kIp, EthernetPage::kMask,
                                                          EthernetPage::kGateway};
    static constexpr EthernetPage::Address kDns[] = {EthernetPage::kDns1, EthernetPage::kDns2};
};

TEST_F(EthernetPageTest, ShowsTheStoredValuesWithTheTableTexts) {
    Open(ConfigurationMode::kBackground);
    EXPECT_EQ(Address(EthernetPage::kIp)->text(), "192.168.1.20");
    EXPECT_EQ(Address(EthernetPage::kDns2)->text(), "8.8.4.4");
    EXPECT_EQ(Name()->text(), "gw1");
    EXPECT_EQ(Method()->count(), 2);
    EXPECT_EQ(Method()->itemText(0), "静态配置");
    EXPECT_EQ(Method()->itemText(1), "DHCP");
    EXPECT_EQ(Method()->currentIndex(), 0);
    EthernetPage* page = ethernetPage();
    const std::pair<QLabel*, const char*> labels[] = {
        {page->nameLabel(), "网络名称"},
        {page->methodLabel(), "IP配置方式"},
        {page->addressLabel(EthernetPage::kIp), "IP地址"},
        {page->addressLabel(EthernetPage::kMask), "子网掩码"},
        {page->addressLabel(EthernetPage::kGateway), "默认网关"},
        {page->addressLabel(EthernetPage::kDns1), "DNS1"},
        {page->addressLabel(EthernetPage::kDns2), "DNS2"}};
    for (const auto& [label, text] : labels) EXPECT_EQ(label->text(), QString::fromUtf8(text));
    EXPECT_EQ(page->windowTitle(), "以太网");
    EXPECT_TRUE(Name()->isVisible());
    EXPECT_TRUE(page->nameLimitNote()->isVisible());
    // Static: the three addresses can be edited; the DNS servers never.
    for (const auto which : kEditable) EXPECT_TRUE(Address(which)->isEnabled()) << which;
    for (const auto which : kDns) EXPECT_FALSE(Address(which)->isEnabled()) << which;
}

TEST_F(EthernetPageTest, RepairsAddressTextsByPieceLength) {
    struct Case {
        const char* stored;
        const char* shownAndStored;
    };
    // Each case pairs the stored IP with the text shown and stored after opening; a piece that is
    // too long, such as "1921", makes the whole address replaced, and empty text is replaced too,
    // but "10.1" with short pieces stays.
    const Case cases[] = {
        {"", "192.168.0.11"},        {"1921", "192.168.0.11"},
        {"1921.168.0.1", "192.168.0.11"}, {"10.1.2.3", "10.1.2.3"},
        {"10.1", "10.1"},  // two short pieces pass the repair unchanged
    };
    for (const Case& c : cases) {
        Current().m_ethernet.m_strIP = c.stored;
        Open(ConfigurationMode::kUser);
        EXPECT_EQ(ethernet().m_strIP, c.shownAndStored) << c.stored;
        // Repairs made while opening are written to the record but do not count as a change.
        EXPECT_FALSE(Changed());
        sheet->close();
    }
}

TEST_F(EthernetPageTest, StoredMethodTwoIsShownAndStoredAsDhcp) {
    // Method 2 is shown as the DHCP row, index 1, and is rewritten as 1 as soon as the sheet
    // opens.
    ethernet().m_nIPMode = 2;
    Open(ConfigurationMode::kUser);
    EXPECT_EQ(Method()->currentIndex(), 1);
    EXPECT_EQ(ethernet().m_nIPMode, 1);
    // kAddressCount covers all five addresses, so the DNS edits are checked as well.
    for (int which = 0; which < EthernetPage::kAddressCount; ++which) {
        EXPECT_FALSE(Address(static_cast<EthernetPage::Address>(which))->isEnabled()) << which;
    }
}

TEST_F(EthernetPageTest, ChoosingDhcpDisablesAtOnceAndCountsAsAnEdit) {
    Open(ConfigurationMode::kUser);
    // The combo gets focus first so that the arrow keys move its selection as they would for a
    // user.
    Focus(Method());
    QTest::keyClick(Method(), Qt::Key_Down);
    EXPECT_EQ(Method()->currentIndex(), 1);
    for (const auto which : kEditable) EXPECT_FALSE(Address(which)->isEnabled()) << which;
    EXPECT_TRUE(ethernetPage()->Edited());  // what Cancel stores before it asks
    EXPECT_EQ(ethernet().m_nIPMode, 0);  // stored when the page is left

    // Edited compares with the value loaded, so going back to static clears it again.
    QTest::keyClick(Method(), Qt::Key_Up);  // back to static: as loaded
    EXPECT_TRUE(Address(EthernetPage::kIp)->isEnabled());
    EXPECT_FALSE(ethernetPage()->Edited());

    QTest::keyClick(Method(), Qt::Key_Down);
    // Leaving the page by clicking another tab stores the method.
    ClickTab(1);
    EXPECT_EQ(ethernet().m_nIPMode, 1);
    EXPECT_EQ(ethernet().m_strIP, "192.168.1.20");  // disabled fields are still stored
}

TEST_F(EthernetPageTest, NameRules) {
    struct Case {
        const char* typed;
        const char* message;     // nullptr: none
        const char* editAfter;
        const char* storedAfter;  // UTF-8 of the stored GBK name
    };
    // Length counts bytes of the GBK form: the ten Chinese characters take 20 bytes and fit,
    // eleven take 22 and are refused; a space cuts the name at the space, while a name that is too
    // long clears the edit and keeps the stored name.
    const Case cases[] = {
        {"gateway 2", "名字不能有空格!", "gateway", "gateway"},
        {"abcdefghijklmnopqrstu", "名字长度不能超过20个字符!", "", "gw1"},  // 21 bytes
        {"一二三四五六七八九十", nullptr, "一二三四五六七八九十", "一二三四五六七八九十"},
        {"一二三四五六七八九十一", "名字长度不能超过20个字符!", "", "gw1"},
        {"gw1", nullptr, "gw1", "gw1"},
    };
    for (const Case& c : cases) {
        // Reset each time because the previous case may have stored another name.
        Current().m_ethernet.m_strName = "gw1";
        Open(ConfigurationMode::kBackground);
        Type(Name(), QString::fromUtf8(c.typed));
        // Moving the focus away from the name runs its check.
        Focus(Method());
        const QStringList expected =
            c.message == nullptr ? QStringList{} : QStringList{QString::fromUtf8(c.message)};
        EXPECT_EQ(TakeMessages(), expected) << c.typed;
        EXPECT_EQ(Name()->text(), QString::fromUtf8(c.editAfter)) << c.typed;
        EXPECT_EQ(ethernet().m_strName, Utf8ToGbk(c.storedAfter)) << c.typed;
        // Changed is set only when the stored name ends up different from "gw1".
        EXPECT_EQ(Changed(), std::string(c.storedAfter) != "gw1") << c.typed;
        sheet->close();
    }
}

TEST_F(EthernetPageTest, EnterInTheNameRunsItsCheckAndKeepsTheSheet) {
    Open(ConfigurationMode::kBackground);
    // Set so that a save question, if one were asked, could not block; the count below must still
    // be 0 because Enter only runs the name check.
    ui.saveOrDownload.fallback = SaveOrDownload::kSave;
    Type(Name(), "my gw");
    QTest::keyClick(Name(), Qt::Key_Return);
    // Lets queued events run, so a close or question posted by Enter would already have happened
    // before the checks.
    QApplication::processEvents();
    EXPECT_EQ(TakeMessages(), QStringList{"名字不能有空格!"});
    // The part before the space is what gets stored.
    EXPECT_EQ(ethernet().m_strName, "my");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(ui.saveOrDownloadAsked, 0);
}

TEST_F(EthernetPageTest, UserModeHidesTheNameButPassesItThrough) {
    // Hidden in user mode, the name still goes through the same rules when the page is left, but
    // without messages: "with space" is stored as "with" and the 21-byte name as an empty string.
    for (const char* stored : {"plain", "with space", "abcdefghijklmnopqrstu"}) {
        Current().m_ethernet.m_strName = stored;
        Open(ConfigurationMode::kUser);
        EXPECT_FALSE(Name()->isVisible());
        EXPECT_FALSE(ethernetPage()->nameLabel()->isVisible());
        EXPECT_FALSE(ethernetPage()->nameLimitNote()->isVisible());
        ClickTab(1);
        const std::string expected = stored == std::string("plain") ? "plain"
                                     : stored == std::string("with space") ? "with"
                                                                           : "";
        EXPECT_EQ(ethernet().m_strName, expected) << stored;
        EXPECT_TRUE(TakeMessages().isEmpty());
        sheet->close();
    }
}

TEST_F(EthernetPageTest, LeavingStoresTheControlsAndFlagsRealChanges) {
    Open(ConfigurationMode::kUser);
    // Leaving with nothing touched writes the same values back and leaves Changed unset.
    ClickTab(1);
    EXPECT_FALSE(Changed());  // nothing changed
    ClickTab(0);
    // setText bypasses typing; the page reads the edit when it is left.
    Address(EthernetPage::kIp)->setText("10.0.0.5");
    ClickTab(2);
    EXPECT_EQ(ethernet().m_strIP, "10.0.0.5");
    EXPECT_EQ(ethernet().m_strDNS1, "8.8.8.8");  // written back as shown
    EXPECT_TRUE(Changed());
}

TEST_F(EthernetPageTest, PartialAddressIsStoredWithItsBlankFieldsAsZero) {
    // Two pieces pass the repair made on opening unchanged, and leaving fills the missing pieces
    // with zeros.
    ethernet().m_strGateway = "10.1";
    Open(ConfigurationMode::kUser);
    ClickTab(1);
    EXPECT_EQ(ethernet().m_strGateway, "10.1.0.0");
    // The same four bytes a write sends for "10.1": nothing the user changed.
    EXPECT_FALSE(Changed());
}

}  // namespace
}  // namespace kvr
