// The background parameters page: repairs on creation, the two work-mode
// layouts, per-edit replacements, the radios and the unit identifier box, and
// the changed-flag rules of leaving the page.
#include <QCheckBox>
#include <QRadioButton>

#include "gui/support/sheet_fixture.h"

namespace kvr {
namespace {

class BackgroundPageTest : public test::SheetFixture {
protected:
    void OpenOnBackground() {
        Open(ConfigurationMode::kBackground);
        ClickTab(3);
        ASSERT_EQ(sheet->tabs()->currentIndex(), 3);
    }
    CParameter& parameter() { return state.EnsureConfiguration().m_parameter; }
    QLineEdit* Edit(int id) { return Control<QLineEdit>(3, id); }
    QRadioButton* Radio(int id) { return Control<QRadioButton>(3, id); }
    QCheckBox* IgnoreUnitId() { return Control<QCheckBox>(3, 1191); }
    QString LabelText(int id) { return Control<QLabel>(3, id)->text(); }
    QStringList Values() { return {Edit(1014)->text(), Edit(1015)->text(), Edit(1192)->text()}; }

    void ExpectRtuLayout() {
        EXPECT_TRUE(Radio(1186)->isChecked());
        EXPECT_FALSE(Radio(1012)->isChecked());
        EXPECT_EQ(LabelText(1187), "响应超时时间:");
        EXPECT_EQ(LabelText(1193), "(10 - 60000)");
        EXPECT_EQ(LabelText(1189), "ms");
        EXPECT_EQ(LabelText(1188), "帧间间隔时间:");
        EXPECT_EQ(LabelText(1194), "(0 - 60000)");
        EXPECT_EQ(LabelText(1190), "ms");
        EXPECT_EQ(LabelText(1198), "");
        EXPECT_FALSE(Edit(1192)->isVisible());
        EXPECT_FALSE(Control<QLabel>(3, 1195)->isVisible());
        EXPECT_FALSE(IgnoreUnitId()->isVisible());
        EXPECT_TRUE(Edit(1015)->isEnabled());
    }
    void ExpectCustomLayout() {
        EXPECT_FALSE(Radio(1186)->isChecked());
        EXPECT_TRUE(Radio(1012)->isChecked());
        EXPECT_EQ(LabelText(1187), "输入数据字节数:");
        EXPECT_EQ(LabelText(1193), "(0 - 256)");
        EXPECT_EQ(LabelText(1189), "输出数据字节数:");
        EXPECT_EQ(LabelText(1195), "(0 - 256)");
        EXPECT_EQ(LabelText(1188), "单元标示符:");
        EXPECT_EQ(LabelText(1194), "(1 - 247)");
        EXPECT_EQ(LabelText(1190), "");
        EXPECT_TRUE(Edit(1192)->isVisible());
        EXPECT_TRUE(IgnoreUnitId()->isVisible());
    }
};

TEST_F(BackgroundPageTest, RepairsOnCreationAndShowsTheRtuLayout) {
    parameter().m_nConfigMethod = 5;
    parameter().m_nWorkMode = 2;
    parameter().m_strValue1 = "9";
    parameter().m_strValue2 = "-1";
    OpenOnBackground();
    EXPECT_EQ(parameter().m_nConfigMethod, 0);
    EXPECT_EQ(parameter().m_nWorkMode, 0);
    EXPECT_TRUE(Radio(1184)->isChecked());
    EXPECT_FALSE(Radio(1185)->isChecked());
    ExpectRtuLayout();
    EXPECT_EQ(Edit(1014)->text(), "300");
    EXPECT_EQ(Edit(1015)->text(), "0");
    EXPECT_FALSE(state.configChanged);
}

TEST_F(BackgroundPageTest, CustomModeLoadsThreeValuesAndTheUnitIdentifierState) {
    struct Case {
        int unitIdMode;
        bool ignoreChecked;
        bool unitIdEnabled;
    };
    for (const Case c : {Case{0, true, false}, Case{1, false, true}}) {
        parameter().m_nWorkMode = 1;
        parameter().m_nConfigMethod = 1;
        parameter().m_strValue1 = "257";
        parameter().m_strValue2 = "0";
        parameter().m_strValue3 = "0";
        parameter().m_nUnitIdMode = c.unitIdMode;
        OpenOnBackground();
        ExpectCustomLayout();
        EXPECT_TRUE(Radio(1185)->isChecked());
        EXPECT_EQ(Values(), (QStringList{"256", "1", "0"}));
        EXPECT_EQ(IgnoreUnitId()->isChecked(), c.ignoreChecked);
        EXPECT_EQ(Edit(1015)->isEnabled(), c.unitIdEnabled);
        sheet->close();
    }
}

TEST_F(BackgroundPageTest, EditReplacementsPerMode) {
    struct Case {
        int mode;
        int edit;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        {0, 1014, "9", "300"},   {0, 1014, "10", "10"},  {0, 1014, "60000", "60000"},
        {0, 1014, "", "300"},    {0, 1015, "-1", "0"},   {0, 1015, "", "0"},
        {0, 1015, "60000", "60000"},
        {1, 1014, "257", "256"}, {1, 1014, "0", "0"},    {1, 1014, "", "256"},
        {1, 1015, "0", "1"},     {1, 1015, "248", "1"},  {1, 1015, "247", "247"},
        {1, 1192, "257", "256"}, {1, 1192, "0", "0"},
    };
    for (const Case& c : cases) {
        parameter().m_nWorkMode = c.mode;
        parameter().m_nUnitIdMode = 1;  // unit identifier edit enabled
        OpenOnBackground();
        Enter(Edit(c.edit), c.typed);
        EXPECT_EQ(Edit(c.edit)->text(), c.shown) << c.mode << " " << c.edit << " " << c.typed;
        const std::string& stored = c.edit == 1014   ? parameter().m_strValue1
                                    : c.edit == 1015 ? parameter().m_strValue2
                                                     : parameter().m_strValue3;
        EXPECT_EQ(stored, c.shown) << c.typed;
        sheet->close();
    }
    EXPECT_TRUE(catcher.texts().isEmpty());
}

TEST_F(BackgroundPageTest, SwitchingWorkModesPutsTheModesDefaults) {
    OpenOnBackground();
    Click(Radio(1012));
    ExpectCustomLayout();
    EXPECT_EQ(Values(), (QStringList{"256", "1", "256"}));
    EXPECT_TRUE(IgnoreUnitId()->isChecked());
    EXPECT_FALSE(Edit(1015)->isEnabled());
    EXPECT_EQ(parameter().m_nWorkMode, 1);
    EXPECT_TRUE(state.configChanged);
    EXPECT_EQ(parameter().m_strValue1, "300");  // values are stored when left

    Click(Radio(1186));
    ExpectRtuLayout();
    EXPECT_EQ(Edit(1014)->text(), "300");
    EXPECT_EQ(Edit(1015)->text(), "0");
    EXPECT_EQ(parameter().m_nWorkMode, 0);
}

TEST_F(BackgroundPageTest, ClearingIgnoreUnitIdEnablesTheEditAndStoresOne) {
    parameter().m_nWorkMode = 1;
    parameter().m_nUnitIdMode = 0;
    OpenOnBackground();
    Click(IgnoreUnitId());
    EXPECT_FALSE(IgnoreUnitId()->isChecked());
    EXPECT_TRUE(Edit(1015)->isEnabled());
    EXPECT_EQ(parameter().m_nUnitIdMode, 1);
    EXPECT_TRUE(state.configChanged);
}

TEST_F(BackgroundPageTest, MethodRadiosStoreAtOnceAndFlagOnlyAChange) {
    OpenOnBackground();
    Click(Radio(1184));  // already the method
    EXPECT_FALSE(state.configChanged);
    Click(Radio(1185));
    EXPECT_TRUE(Radio(1185)->isChecked());
    EXPECT_FALSE(Radio(1184)->isChecked());
    EXPECT_EQ(parameter().m_nConfigMethod, 1);
    EXPECT_TRUE(state.configChanged);
}

TEST_F(BackgroundPageTest, LeavingInRtuModeKeepsTheHiddenThirdValue) {
    parameter().m_strValue3 = "77";
    OpenOnBackground();
    EXPECT_FALSE(Edit(1192)->isVisible());
    ClickTab(0);
    EXPECT_EQ(parameter().m_strValue3, "77");
    EXPECT_FALSE(state.configChanged);

    // In RTU mode a different hidden third value is stored but is no change.
    ClickTab(3);
    Edit(1192)->setText("78");
    ClickTab(0);
    EXPECT_EQ(parameter().m_strValue3, "78");
    EXPECT_FALSE(state.configChanged);
}

TEST_F(BackgroundPageTest, LeavingFlagsChangesByTheModesRules) {
    parameter().m_nWorkMode = 1;
    parameter().m_nUnitIdMode = 1;
    parameter().m_strValue3 = "10";
    OpenOnBackground();
    Edit(1192)->setText("20");  // changed without leaving the edit
    ClickTab(0);
    EXPECT_EQ(parameter().m_strValue3, "20");
    EXPECT_TRUE(state.configChanged);

    state.configChanged = false;
    ClickTab(3);  // the layout and the unit identifier state are applied again
    ExpectCustomLayout();
    EXPECT_FALSE(IgnoreUnitId()->isChecked());
    ClickTab(0);
    EXPECT_FALSE(state.configChanged);
}

}  // namespace
}  // namespace kvr
