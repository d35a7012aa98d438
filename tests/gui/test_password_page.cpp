// The password page: masked pairs, the length warning, the agreement check,
// the administrator pair per mode, the changed flag.
#include "gui/support/sheet_fixture.h"

namespace kvr {
namespace {

class PasswordPageTest : public test::SheetFixture {
protected:
    void SetUp() override {
        CAdvance& advance = state.EnsureConfiguration().m_advance;
        advance.m_strUserPassword = "user1";
        advance.m_strAdminPassword = "admin1";
    }
    void OpenOnPasswords(ConfigurationMode mode) {
        Open(mode);
        ClickTab(1);
        ASSERT_EQ(sheet->tabs()->currentIndex(), 1);
    }
    QLineEdit* Edit(int id) { return Control<QLineEdit>(1, id); }
    CAdvance& advance() { return config().m_advance; }
    QString Warning() { return Control<QLabel>(1, 1200)->text(); }
};

TEST_F(PasswordPageTest, ShowsBothPairsMaskedInBackgroundMode) {
    OpenOnPasswords(ConfigurationMode::kBackground);
    const std::pair<int, const char*> edits[] = {
        {1014, "user1"}, {1105, "user1"}, {1180, "admin1"}, {1015, "admin1"}};
    for (const auto& [id, text] : edits) {
        EXPECT_EQ(Edit(id)->text(), text) << id;
        EXPECT_EQ(Edit(id)->echoMode(), QLineEdit::Password) << id;
        EXPECT_TRUE(Edit(id)->isVisible()) << id;
    }
    EXPECT_TRUE(Warning().isEmpty());
}

TEST_F(PasswordPageTest, UserModeShowsOnlyTheUserPairAndKeepsTheAdministratorPassword) {
    OpenOnPasswords(ConfigurationMode::kUser);
    EXPECT_FALSE(Control<QWidget>(1, 1181)->isVisible());
    EXPECT_FALSE(Edit(1180)->isVisible());
    Enter(Edit(1014), "newpw");
    Enter(Edit(1105), "newpw");
    ClickTab(2);
    EXPECT_EQ(advance().m_strUserPassword, "newpw");
    EXPECT_EQ(advance().m_strAdminPassword, "admin1");
    EXPECT_TRUE(state.configChanged);
}

TEST_F(PasswordPageTest, AnEmptyPairRemovesThePasswordWithoutAMessage) {
    OpenOnPasswords(ConfigurationMode::kBackground);
    Enter(Edit(1014), "");
    Enter(Edit(1105), "");
    ClickTab(0);
    EXPECT_EQ(sheet->tabs()->currentIndex(), 0);
    EXPECT_EQ(advance().m_strUserPassword, "");
    EXPECT_EQ(advance().m_strAdminPassword, "admin1");
    EXPECT_TRUE(Messages().isEmpty());
}

TEST_F(PasswordPageTest, DisagreeingConfirmationIsReportedWhenLeft) {
    OpenOnPasswords(ConfigurationMode::kBackground);
    Enter(Edit(1180), "abc");
    Enter(Edit(1015), "abd");
    EXPECT_EQ(TakeMessages(), QStringList{"两次输入的密码不一致,请重新输入!"});
    EXPECT_EQ(Edit(1180)->text(), "");
    EXPECT_EQ(Edit(1015)->text(), "");
    EXPECT_EQ(advance().m_strAdminPassword, "admin1");  // not stored by the check
    EXPECT_TRUE(state.configChanged);
}

TEST_F(PasswordPageTest, DisagreeingPairOnOkKeepsTheSheetOpen) {
    OpenOnPasswords(ConfigurationMode::kBackground);
    ui.saveOrDownload.fallback = SaveOrDownload::kSave;
    Edit(1014)->setText("one");  // typed without leaving the edits
    Edit(1105)->setText("two");
    ClickOk();
    EXPECT_EQ(TakeMessages(), QStringList{"两次输入的密码不一致,请重新输入!"});
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->tabs()->currentIndex(), 1);
    EXPECT_EQ(Edit(1014)->text(), "");
    EXPECT_EQ(Edit(1105)->text(), "");
    EXPECT_EQ(advance().m_strUserPassword, "");  // already emptied
    EXPECT_EQ(ui.saveOrDownloadAsked, 0);        // the OK path did not run

    ClickOk();  // the pair agrees now (both empty)
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(ui.saveOrDownloadAsked, 1);
}

TEST_F(PasswordPageTest, OverlongEntryShowsTheWarningLineOnly) {
    OpenOnPasswords(ConfigurationMode::kBackground);
    Enter(Edit(1014), "abcdefghijklmnopqrstu");  // 21 bytes
    EXPECT_EQ(Warning(), "密码不可超过20个字符！");
    EXPECT_EQ(Edit(1014)->text(), "");
    EXPECT_TRUE(Messages().isEmpty());

    Enter(Edit(1014), "abcdefghijklmnopqrst");  // 20 bytes clear the warning
    EXPECT_TRUE(Warning().isEmpty());
    Enter(Edit(1180), "一二三四五六七八九十一");  // 22 GBK bytes
    EXPECT_EQ(Warning(), "密码不可超过20个字符！");
    EXPECT_EQ(Edit(1180)->text(), "");
}

TEST_F(PasswordPageTest, ChangedFlagOnlyForARealChange) {
    struct Case {
        const char* entry;
        bool changed;
    };
    const Case cases[] = {{"user1", false}, {"user2", true}};
    for (const Case& c : cases) {
        state.EnsureConfiguration().m_advance.m_strUserPassword = "user1";
        state.configChanged = false;
        OpenOnPasswords(ConfigurationMode::kUser);
        Enter(Edit(1014), c.entry);
        Enter(Edit(1105), c.entry);
        ClickTab(2);
        EXPECT_EQ(state.configChanged, c.changed) << c.entry;
        EXPECT_EQ(advance().m_strUserPassword, c.entry);
        sheet->close();
    }
}

}  // namespace
}  // namespace kvr
