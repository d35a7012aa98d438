// The password page: masked pairs, the length warning, the agreement check,
// the administrator pair per mode, the changed flag.
#include "gui/support/sheet_fixture.h"

namespace kvr {
namespace {

// Fixture for the password page; its SetUp seeds the current configuration with a known user and
// administrator password, and the tests check whether those values are shown, kept or replaced.
class PasswordPageTest : public test::SheetFixture {
protected:
    // Each test starts from the stored pair "user1" and "admin1", so every comparison with those
    // strings means the page left the stored value alone.
    void SetUp() override {
        CAdvance& advance = Current().m_advance;
        advance.m_strUserPassword = "user1";
        advance.m_strAdminPassword = "admin1";
    }
    // Tab 1 is the password page. The ASSERT checks that the click really switched tabs, because
    // every helper below reads the widgets of that page.
    void OpenOnPasswords(ConfigurationMode mode) {
        Open(mode);
        ClickTab(1);
        ASSERT_EQ(sheet->tabs()->currentIndex(), 1);
    }
    QLineEdit* UserEntry() { return passwordPage()->userPasswordEdit(); }
    QLineEdit* UserConfirmation() { return passwordPage()->userConfirmEdit(); }
    QLineEdit* AdminEntry() { return passwordPage()->adminPasswordEdit(); }
    QLineEdit* AdminConfirmation() { return passwordPage()->adminConfirmEdit(); }
    // Returns a reference into the live configuration rather than a copy, so checks see whatever
    // the page has stored up to that moment.
    CAdvance& advance() { return Current().m_advance; }
    // The warning is a label on the page, not a message box; an empty text means no warning is
    // shown.
    QString Warning() { return passwordPage()->lengthWarning()->text(); }
};

TEST_F(PasswordPageTest, ShowsBothPairsMaskedInBackgroundMode) {
    OpenOnPasswords(ConfigurationMode::kBackground);
    // The name travels with each edit so that a failed expectation in the loop says which of the
    // four boxes was wrong.
    const struct {
        const char* name;
        QLineEdit* edit;
        const char* text;
    } edits[] = {{"user entry", UserEntry(), "user1"},
                 {"user confirmation", UserConfirmation(), "user1"},
                 {"admin entry", AdminEntry(), "admin1"},
                 {"admin confirmation", AdminConfirmation(), "admin1"}};
    for (const auto& e : edits) {
        EXPECT_EQ(e.edit->text(), e.text) << e.name;
        EXPECT_EQ(e.edit->echoMode(), QLineEdit::Password) << e.name;
        EXPECT_TRUE(e.edit->isVisible()) << e.name;
    }
    // Stored passwords within the length limit raise no warning when the page is shown.
    EXPECT_TRUE(Warning().isEmpty());
}

// User mode hides the administrator group. The administrator password must still survive the user
// pair being stored, and the new user password raises the changed flag.
TEST_F(PasswordPageTest, UserModeShowsOnlyTheUserPairAndKeepsTheAdministratorPassword) {
    OpenOnPasswords(ConfigurationMode::kUser);
    EXPECT_FALSE(passwordPage()->adminGroup()->isVisible());
    EXPECT_FALSE(AdminEntry()->isVisible());
    Enter(UserEntry(), "newpw");
    Enter(UserConfirmation(), "newpw");
    // Leaving the page is what stores the entered pair; before the tab change the page only holds
    // the typed text.
    ClickTab(2);
    EXPECT_EQ(advance().m_strUserPassword, "newpw");
    EXPECT_EQ(advance().m_strAdminPassword, "admin1");
    EXPECT_TRUE(Changed());
}

// An empty pair agrees, so the tab change goes through, the user password becomes empty, and no
// message appears.
TEST_F(PasswordPageTest, AnEmptyPairRemovesThePasswordWithoutAMessage) {
    OpenOnPasswords(ConfigurationMode::kBackground);
    Enter(UserEntry(), "");
    Enter(UserConfirmation(), "");
    ClickTab(0);
    EXPECT_EQ(sheet->tabs()->currentIndex(), 0);
    EXPECT_EQ(advance().m_strUserPassword, "");
    EXPECT_EQ(advance().m_strAdminPassword, "admin1");
    EXPECT_TRUE(Messages().isEmpty());
}

// Leaving a confirmation that differs from its entry shows the mismatch message once and empties
// both boxes. The stored administrator password is untouched, yet the page counts as edited.
TEST_F(PasswordPageTest, DisagreeingConfirmationIsReportedWhenLeft) {
    OpenOnPasswords(ConfigurationMode::kBackground);
    Enter(AdminEntry(), "abc");
    Enter(AdminConfirmation(), "abd");
    EXPECT_EQ(TakeMessages(), QStringList{"两次输入的密码不一致,请重新输入!"});
    EXPECT_EQ(AdminEntry()->text(), "");
    EXPECT_EQ(AdminConfirmation()->text(), "");
    EXPECT_EQ(advance().m_strAdminPassword, "admin1");  // not stored by the check
    EXPECT_TRUE(passwordPage()->Edited());  // the emptied boxes count at Cancel
}

// setText raises no focus loss, so only the OK press finds the mismatch. The sheet then stays open
// on tab 1, and the save-or-download question of the OK path is never asked.
TEST_F(PasswordPageTest, DisagreeingPairOnOkKeepsTheSheetOpen) {
    OpenOnPasswords(ConfigurationMode::kBackground);
    ui.saveOrDownload.fallback = SaveOrDownload::kSave;
    UserEntry()->setText("one");  // typed without leaving the edits
    UserConfirmation()->setText("two");
    ClickOk();
    EXPECT_EQ(TakeMessages(), QStringList{"两次输入的密码不一致,请重新输入!"});
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->tabs()->currentIndex(), 1);
    EXPECT_EQ(UserEntry()->text(), "");
    EXPECT_EQ(UserConfirmation()->text(), "");
    EXPECT_EQ(advance().m_strUserPassword, "");  // already emptied
    EXPECT_EQ(ui.saveOrDownloadAsked, 0);        // the OK path did not run

    // The emptied pair now agrees, so OK closes the sheet and asks the question once.
    ClickOk();  // the pair agrees now (both empty)
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(ui.saveOrDownloadAsked, 1);
}

// Length is counted in bytes. The 21-byte entry sets the warning and empties the box without a
// message box, and an accepted 20-byte entry clears it. Eleven double-byte GBK characters make 22
// bytes and are rejected the same way.
TEST_F(PasswordPageTest, OverlongEntryShowsTheWarningLineOnly) {
    OpenOnPasswords(ConfigurationMode::kBackground);
    Enter(UserEntry(), "abcdefghijklmnopqrstu");  // 21 bytes
    EXPECT_EQ(Warning(), "密码不可超过20个字符！");
    EXPECT_EQ(UserEntry()->text(), "");
    EXPECT_TRUE(Messages().isEmpty());

    Enter(UserEntry(), "abcdefghijklmnopqrst");  // 20 bytes clear the warning
    EXPECT_TRUE(Warning().isEmpty());
    Enter(AdminEntry(), "一二三四五六七八九十一");  // 22 GBK bytes
    EXPECT_EQ(Warning(), "密码不可超过20个字符！");
    EXPECT_EQ(AdminEntry()->text(), "");
}

// Storing the same text that is already stored leaves the flag down, while a different text raises
// it. Each case resets the stored value and closes the sheet, so the next case starts fresh.
TEST_F(PasswordPageTest, ChangedFlagOnlyForARealChange) {
    struct Case {
        const char* entry;
        bool changed;
    };
    // The first case retypes the stored "user1"; the second replaces it with "user2".
    const Case cases[] = {{"user1", false}, {"user2", true}};
    for (const Case& c : cases) {
        Current().m_advance.m_strUserPassword = "user1";
        OpenOnPasswords(ConfigurationMode::kUser);
        Enter(UserEntry(), c.entry);
        Enter(UserConfirmation(), c.entry);
        ClickTab(2);
        EXPECT_EQ(Changed(), c.changed) << c.entry;
        EXPECT_EQ(advance().m_strUserPassword, c.entry);
        sheet->close();
    }
}

}  // namespace
}  // namespace kvr
