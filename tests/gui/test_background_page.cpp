// The background parameters page: repairs on creation, the two work-mode
// layouts, per-edit replacements, the radios and the unit identifier box, and
// the changed-flag rules of leaving the page.
#include <QCheckBox>
#include <QRadioButton>

#include "gui/support/sheet_fixture.h"

namespace kvr {
namespace {

// Each helper reaches one control through backgroundPage(). parameter() is a reference into
// Current(), so a test can set raw values before OpenOnBackground and read back what the page
// stored once it is left.
class BackgroundPageTest : public test::SheetFixture {
protected:
    // The background page is the fourth tab (index 3), which exists only in background mode. An
    // ASSERT failing here returns from this helper only, not from the calling test.
    void OpenOnBackground() {
        Open(ConfigurationMode::kBackground);
        ClickTab(3);
        ASSERT_EQ(sheet->tabs()->currentIndex(), 3);
    }
    CParameter& parameter() { return Current().m_parameter; }
    QLineEdit* Edit(BackgroundValue value) { return backgroundPage()->valueEdit(value); }
    QRadioButton* PcSoftware() { return backgroundPage()->pcSoftwareRadio(); }
    QRadioButton* SerialPort() { return backgroundPage()->serialPortRadio(); }
    QRadioButton* ModbusRtu() { return backgroundPage()->modbusRtuRadio(); }
    QRadioButton* CustomProtocol() { return backgroundPage()->customProtocolRadio(); }
    QCheckBox* IgnoreUnitId() { return backgroundPage()->ignoreUnitIdBox(); }
    QString Label(BackgroundValue value) { return backgroundPage()->valueLabel(value)->text(); }
    QString Hint(BackgroundValue value) { return backgroundPage()->valueHint(value)->text(); }
    // The three edit texts in the order first, second, third, so that one comparison checks a
    // whole layout's values.
    QStringList Values() {
        return {Edit(kFirst)->text(), Edit(kSecond)->text(), Edit(kThird)->text()};
    }

    // Short aliases for the case tables below.
    static constexpr BackgroundValue kFirst = BackgroundValue::kFirst;
    static constexpr BackgroundValue kSecond = BackgroundValue::kSecond;
    static constexpr BackgroundValue kThird = BackgroundValue::kThird;

    // Work mode 0 layout: the third label is reused to show the first value's unit "ms", while the
    // third edit, its hint and the ignore box are hidden. The second edit is always enabled here
    // because the unit identifier rule does not apply in this mode.
    void ExpectRtuLayout() {
        EXPECT_TRUE(ModbusRtu()->isChecked());
        EXPECT_FALSE(CustomProtocol()->isChecked());
        EXPECT_EQ(Label(kFirst), "响应超时时间:");
        EXPECT_EQ(Hint(kFirst), "(10 - 60000)");
        EXPECT_EQ(Label(kThird), "ms");  // the first value's unit
        EXPECT_EQ(Label(kSecond), "帧间间隔时间:");
        EXPECT_EQ(Hint(kSecond), "(0 - 60000)");
        EXPECT_EQ(backgroundPage()->secondValueUnit()->text(), "ms");
        EXPECT_EQ(backgroundPage()->unitNote()->text(), "");
        EXPECT_FALSE(Edit(kThird)->isVisible());
        EXPECT_FALSE(backgroundPage()->valueHint(kThird)->isVisible());
        EXPECT_FALSE(IgnoreUnitId()->isVisible());
        EXPECT_TRUE(Edit(kSecond)->isEnabled());
    }
    // Work mode 1 layout: the second value becomes the unit identifier (1 to 247) and the third
    // edit holds the output byte count. Whether the second edit is enabled is left to each test,
    // since it follows m_nUnitIdMode.
    void ExpectCustomLayout() {
        EXPECT_FALSE(ModbusRtu()->isChecked());
        EXPECT_TRUE(CustomProtocol()->isChecked());
        EXPECT_EQ(Label(kFirst), "输入数据字节数:");
        EXPECT_EQ(Hint(kFirst), "(0 - 256)");
        EXPECT_EQ(Label(kThird), "输出数据字节数:");
        EXPECT_EQ(Hint(kThird), "(0 - 256)");
        EXPECT_EQ(Label(kSecond), "单元标示符:");
        EXPECT_EQ(Hint(kSecond), "(1 - 247)");
        EXPECT_EQ(backgroundPage()->secondValueUnit()->text(), "");
        EXPECT_TRUE(Edit(kThird)->isVisible());
        EXPECT_TRUE(IgnoreUnitId()->isVisible());
    }
};

// Out-of-range stored values are repaired when the page is created. Method 5 and work mode 2
// become 0; value 9 (below 10) becomes the default 300 rather than the bound, and -1 becomes 0.
// None of this sets the changed flag.
TEST_F(BackgroundPageTest, RepairsOnCreationAndShowsTheRtuLayout) {
    parameter().m_nConfigMethod = 5;
    parameter().m_nWorkMode = 2;
    parameter().m_strValue1 = "9";
    parameter().m_strValue2 = "-1";
    OpenOnBackground();
    EXPECT_EQ(parameter().m_nConfigMethod, 0);
    EXPECT_EQ(parameter().m_nWorkMode, 0);
    EXPECT_TRUE(PcSoftware()->isChecked());
    EXPECT_FALSE(SerialPort()->isChecked());
    ExpectRtuLayout();
    EXPECT_EQ(Edit(kFirst)->text(), "300");
    EXPECT_EQ(Edit(kSecond)->text(), "0");
    EXPECT_FALSE(Changed());
}

// Each case opens a fresh sheet and closes it at the end, so the next case loads again from the
// parameter block. 257 becomes 256 and a unit identifier of 0 becomes 1.
TEST_F(BackgroundPageTest, CustomModeLoadsThreeValuesAndTheUnitIdentifierState) {
    struct Case {
        int unitIdMode;
        bool ignoreChecked;
        bool unitIdEnabled;
    };
    // unitIdMode 0 checks the ignore box and disables the unit identifier edit; mode 1 does the
    // reverse.
    for (const Case c : {Case{0, true, false}, Case{1, false, true}}) {
        parameter().m_nWorkMode = 1;
        parameter().m_nConfigMethod = 1;
        parameter().m_strValue1 = "257";
        parameter().m_strValue2 = "0";
        parameter().m_strValue3 = "0";
        parameter().m_nUnitIdMode = c.unitIdMode;
        OpenOnBackground();
        ExpectCustomLayout();
        EXPECT_TRUE(SerialPort()->isChecked());
        EXPECT_EQ(Values(), (QStringList{"256", "1", "0"}));
        EXPECT_EQ(IgnoreUnitId()->isChecked(), c.ignoreChecked);
        EXPECT_EQ(Edit(kSecond)->isEnabled(), c.unitIdEnabled);
        sheet->close();
    }
}

// An empty or out-of-range entry is replaced by a fixed value per mode and edit, not clamped to
// the nearer bound. In mode 0, "9" shows 300 although the lower bound is 10; in mode 1, "248" on
// the unit identifier shows 1, not 247.
TEST_F(BackgroundPageTest, EditReplacementsPerMode) {
    struct Case {
        int mode;
        BackgroundValue edit;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {0, kFirst, "9", "300"},    {0, kFirst, "10", "10"},   {0, kFirst, "60000", "60000"},
        {0, kFirst, "", "300"},     {0, kSecond, "-1", "0"},   {0, kSecond, "", "0"},
        {0, kSecond, "60000", "60000"},
        {1, kFirst, "257", "256"},  {1, kFirst, "0", "0"},     {1, kFirst, "", "256"},
        {1, kSecond, "0", "1"},     {1, kSecond, "248", "1"},  {1, kSecond, "247", "247"},
        {1, kThird, "257", "256"},  {1, kThird, "0", "0"},
    };
    for (const Case& c : cases) {
        parameter().m_nWorkMode = c.mode;
        parameter().m_nUnitIdMode = 1;  // unit identifier edit enabled
        OpenOnBackground();
        Enter(Edit(c.edit), c.typed);
        EXPECT_EQ(Edit(c.edit)->text(), c.shown)
            << c.mode << " " << static_cast<int>(c.edit) << " " << c.typed;
        // The parameter string that backs the edited value, so that the stored text is checked as
        // well as the shown one.
        const std::string& stored = c.edit == kFirst    ? parameter().m_strValue1
                                    : c.edit == kSecond ? parameter().m_strValue2
                                                        : parameter().m_strValue3;
        EXPECT_EQ(stored, c.shown) << c.typed;
        sheet->close();
    }
    // No replacement raised a message box in any case.
    EXPECT_TRUE(catcher.texts().isEmpty());
}

// Picking a work mode loads that mode's defaults into the edits: 256, 1, 256 with the identifier
// ignored, and back to 300, 0 for RTU. The mode itself is stored at once.
TEST_F(BackgroundPageTest, SwitchingWorkModesPutsTheModesDefaults) {
    OpenOnBackground();
    Click(CustomProtocol());
    ExpectCustomLayout();
    EXPECT_EQ(Values(), (QStringList{"256", "1", "256"}));
    EXPECT_TRUE(IgnoreUnitId()->isChecked());
    EXPECT_FALSE(Edit(kSecond)->isEnabled());
    EXPECT_EQ(parameter().m_nWorkMode, 1);
    EXPECT_TRUE(Changed());
    EXPECT_EQ(parameter().m_strValue1, "300");  // values are stored when left

    Click(ModbusRtu());
    ExpectRtuLayout();
    EXPECT_EQ(Edit(kFirst)->text(), "300");
    EXPECT_EQ(Edit(kSecond)->text(), "0");
    EXPECT_EQ(parameter().m_nWorkMode, 0);
}

// Clearing the box stores unit identifier mode 1 at once and counts as a change.
TEST_F(BackgroundPageTest, ClearingIgnoreUnitIdEnablesTheEditAndStoresOne) {
    parameter().m_nWorkMode = 1;
    parameter().m_nUnitIdMode = 0;
    OpenOnBackground();
    Click(IgnoreUnitId());
    EXPECT_FALSE(IgnoreUnitId()->isChecked());
    EXPECT_TRUE(Edit(kSecond)->isEnabled());
    EXPECT_EQ(parameter().m_nUnitIdMode, 1);
    EXPECT_TRUE(Changed());
}

// Clicking the radio that is already checked sets no flag; only a different method is stored (1)
// and flagged.
TEST_F(BackgroundPageTest, MethodRadiosStoreAtOnceAndFlagOnlyAChange) {
    OpenOnBackground();
    Click(PcSoftware());  // already the method
    EXPECT_FALSE(Changed());
    Click(SerialPort());
    EXPECT_TRUE(SerialPort()->isChecked());
    EXPECT_FALSE(PcSoftware()->isChecked());
    EXPECT_EQ(parameter().m_nConfigMethod, 1);
    EXPECT_TRUE(Changed());
}

// The hidden third value survives a round trip in RTU mode, and leaving without edits flags
// nothing.
TEST_F(BackgroundPageTest, LeavingInRtuModeKeepsTheHiddenThirdValue) {
    parameter().m_strValue3 = "77";
    OpenOnBackground();
    EXPECT_FALSE(Edit(kThird)->isVisible());
    ClickTab(0);
    EXPECT_EQ(parameter().m_strValue3, "77");
    EXPECT_FALSE(Changed());

    // In RTU mode a different hidden third value is stored but is no change.
    ClickTab(3);
    // setText on the hidden edit gives the page a different value to store when left.
    Edit(kThird)->setText("78");
    ClickTab(0);
    EXPECT_EQ(parameter().m_strValue3, "78");
    EXPECT_FALSE(Changed());
}

// In custom mode the third value is visible, so a different value stored on leaving is a change.
TEST_F(BackgroundPageTest, LeavingFlagsChangesByTheModesRules) {
    parameter().m_nWorkMode = 1;
    parameter().m_nUnitIdMode = 1;
    parameter().m_strValue3 = "10";
    OpenOnBackground();
    Edit(kThird)->setText("20");  // changed without leaving the edit
    ClickTab(0);
    EXPECT_EQ(parameter().m_strValue3, "20");
    EXPECT_TRUE(Changed());

    // After the flag is cleared, returning applies the layout again from the stored values.
    // Leaving without edits must then find nothing changed.
    session->MarkUnchanged();
    ClickTab(3);  // the layout and the unit identifier state are applied again
    ExpectCustomLayout();
    EXPECT_FALSE(IgnoreUnitId()->isChecked());
    ClickTab(0);
    EXPECT_FALSE(Changed());
}

}  // namespace
}  // namespace kvr
