// The configuration sheet frame: tabs per configuration mode, caption,
// buttons and size, tab changes a page refuses, the OK and Cancel paths
// through the buttons, Escape, the close box and Enter.
#include <QCloseEvent>

#include "app/qt_user_interface.h"
#include "gui/support/sheet_fixture.h"
#include "res/gbk.h"
#include "gui/support/when_modal.h"

namespace kvr {
namespace {

using SheetTest = test::SheetFixture;

// Background mode adds a fourth tab, "后台参数", after the three user tabs. The caption also follows
// the mode, and every opening starts on tab 0.
TEST_F(SheetTest, PagesFollowTheConfigurationMode) {
    struct Case {
        ConfigurationMode mode;
        QStringList tabs;
    };
    const Case cases[] = {
        {ConfigurationMode::kUser, {"网络设置", "密码设置", "IP地址报告"}},
        {ConfigurationMode::kBackground, {"网络设置", "密码设置", "IP地址报告", "后台参数"}},
    };
    for (const Case& c : cases) {
        Open(c.mode);
        QStringList tabs;
        for (int i = 0; i < sheet->tabs()->count(); ++i) tabs << sheet->tabs()->tabText(i);
        EXPECT_EQ(tabs, c.tabs);
        EXPECT_EQ(sheet->tabs()->currentIndex(), 0);
        EXPECT_EQ(sheet->windowTitle(), c.mode == ConfigurationMode::kUser ? "用户参数配置" : "后台参数配置");
    }
}

// No button is default or auto-default, so Enter cannot press OK (see EnterNeverClosesTheSheet).
// The width is the computed size plus 50 while the height matches it. Help only counts a request
// and leaves the sheet open.
TEST_F(SheetTest, ButtonsAndSize) {
    Open(ConfigurationMode::kBackground);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {sheet->okButton(), "确定"}, {sheet->cancelButton(), "取消"}, {sheet->helpButton(), "帮助"}};
    for (const auto& [button, text] : buttons) {
        EXPECT_EQ(button->text(), QString::fromUtf8(text));
        EXPECT_FALSE(button->autoDefault() || button->isDefault()) << text;
    }
    EXPECT_EQ(sheet->findChildren<QPushButton*>().size(), 3);  // no Apply button
    EXPECT_EQ(sheet->width(), sheet->computedSize().width() + 50);
    EXPECT_EQ(sheet->height(), sheet->computedSize().height());
    Click(sheet->helpButton());
    EXPECT_EQ(helpRequests, 1);
    EXPECT_TRUE(sheet->isVisible());
}

// The password agreement check runs on the tab change, so the mismatch refuses the move and shows
// the message. The refusal leaves the pair empty, so the next click is let through.
TEST_F(SheetTest, ARefusingPageKeepsItsTab) {
    Open(ConfigurationMode::kUser);
    ClickTab(1);
    ASSERT_EQ(sheet->tabs()->currentIndex(), 1);
    QLineEdit* entry = passwordPage()->userPasswordEdit();
    entry->setText("abc");  // no focus change: the agreement check has not run
    ClickTab(2);
    EXPECT_EQ(sheet->tabs()->currentIndex(), 1);
    EXPECT_EQ(Messages(), QStringList{"两次输入的密码不一致,请重新输入!"});
    ClickTab(2);  // the pair is empty now and agrees
    EXPECT_EQ(sheet->tabs()->currentIndex(), 2);
}

// Without a change, Cancel rejects the sheet without asking whether to save.
TEST_F(SheetTest, CancelWithoutChangesDiscardsWithoutAsking) {
    Open(ConfigurationMode::kUser);
    ClickCancel();
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_EQ(ui.saveChangedAsked, 0);
    EXPECT_FALSE(Changed());
}

// One step down the method combo selects the next method, which counts as an edit; Cancel then
// asks once.
TEST_F(SheetTest, CancelAfterAChangeAsksAndDiscards) {
    Open(ConfigurationMode::kUser);
    QComboBox* method = ethernetPage()->methodCombo();
    Focus(method);
    QTest::keyClick(method, Qt::Key_Down);  // DHCP
    ASSERT_TRUE(ethernetPage()->Edited());
    ClickCancel();
    EXPECT_EQ(ui.saveChangedAsked, 1);
    EXPECT_FALSE(sheet->isVisible());
}

// The change is made in the configuration itself, not through a control, yet both Escape and the
// close box still ask. The count is compared with its value at the start of each pass because it
// accumulates across the loop. EnsureActive makes sure the Escape key reaches the sheet.
TEST_F(SheetTest, EscapeAndTheCloseBoxRunTheCancelPath) {
    for (const bool escape : {true, false}) {
        Open(ConfigurationMode::kUser);
        config().m_ethernet.m_strIP = "10.9.9.9";  // a change the pages do not show
        const int asked = ui.saveChangedAsked;
        if (escape) {
            EnsureActive();
            QTest::keyClick(sheet.get(), Qt::Key_Escape);
        } else {
            sheet->close();
        }
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_EQ(ui.saveChangedAsked, asked + 1);
    }
}

// A cancelled choice keeps the sheet on its page with the edits, and they
// still count as changes: Cancel afterwards asks before it throws them away.
TEST_F(SheetTest, CancelledChoiceKeepsTheSheetAndTheChange) {
    // A fallback of nullopt answers the save-or-download question with no choice. The sheet then
    // stays open on tab 3, with the method still stored and the changed flag still set.
    Open(ConfigurationMode::kBackground);
    ClickTab(3);
    ASSERT_EQ(sheet->tabs()->currentIndex(), 3);
    QAbstractButton* uart = backgroundPage()->serialPortRadio();
    ASSERT_TRUE(uart->isVisible());
    Click(uart);  // UART: a change
    EXPECT_TRUE(uart->isChecked());
    ASSERT_TRUE(Changed());
    ui.saveOrDownload.fallback = std::nullopt;
    ClickOk();
    EXPECT_EQ(ui.saveOrDownloadAsked, 1);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->tabs()->currentIndex(), 3);
    EXPECT_TRUE(Changed());
    EXPECT_EQ(config().m_parameter.m_nConfigMethod, 1);

    ClickCancel();
    EXPECT_EQ(ui.saveChangedAsked, 1);
    EXPECT_FALSE(sheet->isVisible());
}

// Choosing to save closes the sheet as Accepted and clears the changed flag.
TEST_F(SheetTest, OkWithAChoiceClosesTheSheet) {
    Open(ConfigurationMode::kUser);
    ui.saveOrDownload.fallback = SaveOrDownload::kSave;
    ClickOk();
    EXPECT_EQ(ui.saveOrDownloadAsked, 1);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(sheet->result(), QDialog::Accepted);
    EXPECT_FALSE(Changed());  // saved
    EXPECT_EQ(ui.saveChangedAsked, 0);  // OK never runs the Cancel path
}

// The address control is filled from the prepared value. The configuration is then altered behind
// it, and OK must store the current page before finishing, overwriting 1.1.1.1.
TEST_F(SheetTest, OkStoresTheCurrentPageFirst) {
    Prepared().m_ethernet.m_strIP = "10.1.2.3";
    Open(ConfigurationMode::kUser);
    ui.saveOrDownload.fallback = std::nullopt;
    config().m_ethernet.m_strIP = "1.1.1.1";  // the control still shows 10.1.2.3
    ClickOk();
    EXPECT_EQ(config().m_ethernet.m_strIP, "10.1.2.3");
}

// Return and Enter are sent both to the OK button and to the sheet itself. Neither closes the
// sheet or reaches the save-or-download question.
TEST_F(SheetTest, EnterNeverClosesTheSheet) {
    Open(ConfigurationMode::kUser);
    ui.saveOrDownload.fallback = SaveOrDownload::kSave;
    for (QWidget* target :
         {static_cast<QWidget*>(sheet->okButton()), static_cast<QWidget*>(sheet.get())}) {
        Focus(target);
        QTest::keyClick(target, Qt::Key_Return);
        QTest::keyClick(target, Qt::Key_Enter);
        EXPECT_TRUE(sheet->isVisible());
    }
    EXPECT_EQ(ui.saveOrDownloadAsked, 0);
}

// A real QtUserInterface runs the sheet modally. The watch checks for four pages (background mode)
// and cancels, which lets RunConfigSheet return.
TEST(ConfigSheetRun, RunsModallyOverTheParentAndEndsWithCancel) {
    AppState state;
    EditSession session = EditSession::New(ConfigurationMode::kBackground);
    QtUserInterface ui(state);
    bool seen = false;
    testing::ModalWatcher modals;
    modals.When<ConfigurationSheet>([&](ConfigurationSheet* sheet) {
        seen = sheet->pageCount() == 4;
        sheet->cancelButton()->click();
    });
    ui.RunConfigSheet(session, std::nullopt);
    EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace kvr
