// The IP report page: the enable box, port and period replacements, the
// target address, immediate stores and no changed flag.
#include <QCheckBox>

#include "widgets/ip_address_edit.h"
#include "gui/support/sheet_fixture.h"

namespace kvr {
namespace {

// Fixture for the report page; SetUp stores an enabled report with a target address, port 16800
// and period 10, and the tests open the sheet in user mode on tab 2.
class ReportPageTest : public test::SheetFixture {
protected:
    void SetUp() override {
        IPReport& report = Current().m_ipReport;
        report.m_nEnable = 1;
        report.m_strIP = "192.168.0.200";
        report.m_nPort = 16800;
        report.m_nPeriod = 10;
    }
    void OpenOnReport() {
        Open(ConfigurationMode::kUser);
        ClickTab(2);
        ASSERT_EQ(sheet->tabs()->currentIndex(), 2);
    }
    QLineEdit* Port() { return reportPage()->portEdit(); }
    QLineEdit* Period() { return reportPage()->periodEdit(); }
    IpAddressEdit* Target() { return reportPage()->targetEdit(); }
    QCheckBox* Enable() { return reportPage()->enableBox(); }
    IPReport& report() { return Current().m_ipReport; }
};

// Each case types into the port edit or the period edit and gives the text expected on screen and
// the value stored. A port of 0, 65536, text without digits or a number beyond the int range shows
// and stores 16800. "12ab" stays on screen but stores its leading 12. A period of 0 or 60001 falls
// back to 10.
TEST_F(ReportPageTest, PortAndPeriodReplacements) {
    struct Case {
        bool port;
        const char* typed;
        const char* shown;
        int stored;
    };
    const Case cases[] = {
        {true, "0", "16800", 16800},      {true, "65535", "65535", 65535},
        {true, "65536", "16800", 16800},  {true, "12ab", "12ab", 12},
        {true, "abc", "16800", 16800},    {true, "4294967297", "16800", 16800},
        {false, "60000", "60000", 60000}, {false, "60001", "10", 10},
        {false, "0", "10", 10},           {false, "7201", "7201", 7201},
    };
    // One sheet serves all cases, so the values pile up in the same stored report; the last case
    // leaves the period at 7201.
    OpenOnReport();
    for (const Case& c : cases) {
        QLineEdit* edit = c.port ? Port() : Period();
        Enter(edit, c.typed);
        EXPECT_EQ(edit->text(), c.shown) << c.typed;
        EXPECT_EQ(c.port ? report().m_nPort : report().m_nPeriod, c.stored) << c.typed;
    }
    EXPECT_TRUE(Changed());  // the period stored last differs: Cancel asks
    EXPECT_TRUE(catcher.texts().isEmpty());
}

// Defaults replace out-of-range stored values as soon as the page is shown, on screen and in
// storage alike.
TEST_F(ReportPageTest, StoredZeroIsShownAndStoredAsTheDefault) {
    report().m_nPort = 0;
    report().m_nPeriod = -3;
    OpenOnReport();
    EXPECT_EQ(Port()->text(), "16800");
    EXPECT_EQ(Period()->text(), "10");
    EXPECT_EQ(report().m_nPort, 16800);
    EXPECT_EQ(report().m_nPeriod, 10);
}

// Values above the range are not replaced when shown; only a typed value is checked.
TEST_F(ReportPageTest, StoredValuesAboveTheRangeAreShownUnchanged) {
    report().m_nPort = 70000;
    report().m_nPeriod = 70000;
    OpenOnReport();
    EXPECT_EQ(Port()->text(), "70000");
    EXPECT_EQ(Period()->text(), "70000");
}

// The box stores 0 or 1 at the moment it is clicked. It disables the target, port and period edits
// without clearing them, and clicking again re-enables them.
TEST_F(ReportPageTest, EnableBoxSwitchesTheFieldsAndStoresAtOnce) {
    OpenOnReport();
    EXPECT_TRUE(Enable()->isChecked());
    Click(Enable());
    EXPECT_EQ(report().m_nEnable, 0);
    for (QWidget* field : {static_cast<QWidget*>(Target()), static_cast<QWidget*>(Port()),
                           static_cast<QWidget*>(Period())}) {
        EXPECT_FALSE(field->isEnabled());
    }
    EXPECT_EQ(Port()->text(), "16800");  // values are kept
    Click(Enable());
    EXPECT_EQ(report().m_nEnable, 1);
    EXPECT_TRUE(Port()->isEnabled());

    report().m_nEnable = 7;  // any other value reads as disabled
    // Leaving the page and returning makes it read the stored value of 7 again.
    ClickTab(0);
    ClickTab(2);
    EXPECT_FALSE(Enable()->isChecked());
    EXPECT_FALSE(Port()->isEnabled());
    EXPECT_TRUE(Changed());  // the report is off now
}

// selectAll followed by one typed digit replaces the last field. The whole address is stored at
// once, without leaving the field.
TEST_F(ReportPageTest, TargetIsStoredOnEveryFieldChange) {
    OpenOnReport();
    EXPECT_EQ(Target()->text(), "192.168.0.200");
    QLineEdit* last = Target()->field(3);
    Focus(last);
    last->selectAll();
    QTest::keyClicks(last, "7");
    EXPECT_EQ(report().m_strIP, "192.168.0.7");
    EXPECT_TRUE(Changed());  // an edit of the report page counts at Cancel
}

// Showing an empty stored address leaves it empty instead of writing some address back.
TEST_F(ReportPageTest, EmptyTargetIsNotRewrittenByShowingIt) {
    report().m_strIP = "";
    OpenOnReport();
    EXPECT_TRUE(Target()->isEmpty());
    EXPECT_EQ(report().m_strIP, "");
}

// The labels of page 2 must include both range hints and the target caption.
TEST_F(ReportPageTest, HintsAreThePagesOwnTexts) {
    OpenOnReport();
    QStringList texts;
    for (QLabel* label : sheet->page(2)->findChildren<QLabel*>()) texts << label->text();
    EXPECT_TRUE(texts.contains("(1 - 60000)"));
    EXPECT_TRUE(texts.contains("(1 - 7200)"));
    EXPECT_TRUE(texts.contains("自动报告目标"));
}

}  // namespace
}  // namespace kvr
