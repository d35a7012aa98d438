// The Ethernet page: address repairs, the method and DHCP, the name rules and
// Enter, the changed flag.
#include "widgets/ip_address_edit.h"
#include "gui/support/sheet_fixture.h"
#include "res/gbk.h"

namespace kvr {
namespace {

class EthernetPageTest : public test::SheetFixture {
protected:
    void SetUp() override {
        CEthernet& ethernet = state.EnsureConfiguration().m_ethernet;
        ethernet.m_strName = "gw1";
        ethernet.m_strIP = "192.168.1.20";
        ethernet.m_strMask = "255.255.255.0";
        ethernet.m_strGateway = "192.168.1.1";
        ethernet.m_strDNS1 = "8.8.8.8";
        ethernet.m_strDNS2 = "8.8.4.4";
    }
    IpAddressEdit* Address(int id) { return Control<IpAddressEdit>(0, id); }
    QLineEdit* Name() { return Control<QLineEdit>(0, 1089); }
    QComboBox* Method() { return Control<QComboBox>(0, 1057); }
    CEthernet& ethernet() { return config().m_ethernet; }
};

TEST_F(EthernetPageTest, ShowsTheStoredValuesWithTheTableTexts) {
    Open(ConfigurationMode::kBackground);
    EXPECT_EQ(Address(1019)->text(), "192.168.1.20");
    EXPECT_EQ(Address(1028)->text(), "8.8.4.4");
    EXPECT_EQ(Name()->text(), "gw1");
    EXPECT_EQ(Method()->count(), 2);
    EXPECT_EQ(Method()->itemText(0), "静态配置");
    EXPECT_EQ(Method()->itemText(1), "DHCP");
    EXPECT_EQ(Method()->currentIndex(), 0);
    const char* labels[] = {"网络名称", "IP配置方式", "IP地址", "子网掩码", "默认网关", "DNS1", "DNS2"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(Control<QLabel>(0, 1132 + i)->text(), QString::fromUtf8(labels[i]));
    EXPECT_EQ(sheet->page(0)->windowTitle(), "以太网");
    EXPECT_TRUE(Name()->isVisible());
    EXPECT_TRUE(Control<QLabel>(0, 1201)->isVisible());
    // Static: the three addresses can be edited; the DNS servers never.
    for (int id : {1019, 1090, 1025}) EXPECT_TRUE(Address(id)->isEnabled()) << id;
    for (int id : {1026, 1028}) EXPECT_FALSE(Address(id)->isEnabled()) << id;
}

TEST_F(EthernetPageTest, RepairsAddressTextsByPieceLength) {
    struct Case {
        const char* stored;
        const char* shownAndStored;
    };
    const Case cases[] = {
        {"", "192.168.0.11"},        {"1921", "192.168.0.11"},
        {"1921.168.0.1", "192.168.0.11"}, {"10.1.2.3", "10.1.2.3"},
        {"10.1", "10.1"},  // two short pieces pass the repair unchanged
    };
    for (const Case& c : cases) {
        state.EnsureConfiguration().m_ethernet.m_strIP = c.stored;
        Open(ConfigurationMode::kUser);
        EXPECT_EQ(ethernet().m_strIP, c.shownAndStored) << c.stored;
        EXPECT_FALSE(state.configChanged);
        sheet->close();
    }
}

TEST_F(EthernetPageTest, StoredMethodTwoIsShownAndStoredAsDhcp) {
    ethernet().m_nIPMode = 2;
    Open(ConfigurationMode::kUser);
    EXPECT_EQ(Method()->currentIndex(), 1);
    EXPECT_EQ(ethernet().m_nIPMode, 1);
    for (int id : {1019, 1090, 1025, 1026, 1028}) EXPECT_FALSE(Address(id)->isEnabled()) << id;
}

TEST_F(EthernetPageTest, ChoosingDhcpDisablesAtOnceAndSetsTheFlag) {
    Open(ConfigurationMode::kUser);
    Focus(Method());
    QTest::keyClick(Method(), Qt::Key_Down);
    EXPECT_EQ(Method()->currentIndex(), 1);
    for (int id : {1019, 1090, 1025}) EXPECT_FALSE(Address(id)->isEnabled()) << id;
    EXPECT_TRUE(state.configChanged);
    EXPECT_EQ(ethernet().m_nIPMode, 0);  // stored when the page is left

    QTest::keyClick(Method(), Qt::Key_Up);  // back to static: the flag stays
    EXPECT_TRUE(Address(1019)->isEnabled());
    EXPECT_TRUE(state.configChanged);

    QTest::keyClick(Method(), Qt::Key_Down);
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
    const Case cases[] = {
        {"gateway 2", "名字不能有空格!", "gateway", "gateway"},
        {"abcdefghijklmnopqrstu", "名字长度不能超过20个字符!", "", "gw1"},  // 21 bytes
        {"一二三四五六七八九十", nullptr, "一二三四五六七八九十", "一二三四五六七八九十"},
        {"一二三四五六七八九十一", "名字长度不能超过20个字符!", "", "gw1"},
        {"gw1", nullptr, "gw1", "gw1"},
    };
    for (const Case& c : cases) {
        state.configChanged = false;
        state.EnsureConfiguration().m_ethernet.m_strName = "gw1";
        Open(ConfigurationMode::kBackground);
        Type(Name(), QString::fromUtf8(c.typed));
        Focus(Method());
        const QStringList expected =
            c.message == nullptr ? QStringList{} : QStringList{QString::fromUtf8(c.message)};
        EXPECT_EQ(TakeMessages(), expected) << c.typed;
        EXPECT_EQ(Name()->text(), QString::fromUtf8(c.editAfter)) << c.typed;
        EXPECT_EQ(ethernet().m_strName, Utf8ToGbk(c.storedAfter)) << c.typed;
        EXPECT_EQ(state.configChanged, std::string(c.storedAfter) != "gw1") << c.typed;
        sheet->close();
    }
}

TEST_F(EthernetPageTest, EnterInTheNameRunsItsCheckAndKeepsTheSheet) {
    Open(ConfigurationMode::kBackground);
    ui.saveOrDownload.fallback = SaveOrDownload::kSave;
    Type(Name(), "my gw");
    QTest::keyClick(Name(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(TakeMessages(), QStringList{"名字不能有空格!"});
    EXPECT_EQ(ethernet().m_strName, "my");
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(ui.saveOrDownloadAsked, 0);
}

TEST_F(EthernetPageTest, UserModeHidesTheNameButPassesItThrough) {
    for (const char* stored : {"plain", "with space", "abcdefghijklmnopqrstu"}) {
        state.EnsureConfiguration().m_ethernet.m_strName = stored;
        Open(ConfigurationMode::kUser);
        EXPECT_FALSE(Name()->isVisible());
        EXPECT_FALSE(Control<QLabel>(0, 1132)->isVisible());
        EXPECT_FALSE(Control<QLabel>(0, 1201)->isVisible());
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
    ClickTab(1);
    EXPECT_FALSE(state.configChanged);  // nothing changed
    ClickTab(0);
    Address(1019)->setText("10.0.0.5");
    ClickTab(2);
    EXPECT_EQ(ethernet().m_strIP, "10.0.0.5");
    EXPECT_EQ(ethernet().m_strDNS1, "8.8.8.8");  // written back as shown
    EXPECT_TRUE(state.configChanged);
}

TEST_F(EthernetPageTest, PartialAddressIsStoredWithItsBlankFieldsAsZero) {
    ethernet().m_strGateway = "10.1";
    Open(ConfigurationMode::kUser);
    ClickTab(1);
    EXPECT_EQ(ethernet().m_strGateway, "10.1.0.0");
    EXPECT_TRUE(state.configChanged);
}

}  // namespace
}  // namespace kvr
