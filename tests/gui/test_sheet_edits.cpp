// What the configuration sheet keeps and says while a user edits: stored
// bytes that are not valid GBK survive page changes, Enter presses OK on the
// pages where it should, an edit on the current page counts at Cancel, a save
// asked for at Cancel that wrote nothing keeps the sheet and the edits, the
// caption names the gateway, and the report windows stay usable beside it.
#include <QPointer>
#include <QTimer>
#include <optional>

#include "app/qt_user_interface.h"
#include "gui/support/sheet_fixture.h"
#include "report/report_window.h"
#include "res/gbk.h"

namespace kvr {
namespace {

using SheetEditTest = test::SheetFixture;

// Stored bytes set by other software that are not valid GBK: leaving and
// coming back to their page, in both directions, keeps them exactly and
// raises no changed flag.
TEST_F(SheetEditTest, StoredNonGbkBytesSurvivePageChanges) {
    struct Case {
        const char* what;
        ConfigurationMode mode;
        int page;
        std::string* (*field)(CConfiguration&);
        std::string bytes;
    };
    const Case cases[] = {
        {"name", ConfigurationMode::kBackground, 0,
         [](CConfiguration& c) { return &c.m_ethernet.m_strName; }, "AB\x81"},
        {"user password", ConfigurationMode::kUser, 1,
         [](CConfiguration& c) { return &c.m_advance.m_strUserPassword; }, "p\xff" "1"},
        {"administrator password", ConfigurationMode::kBackground, 1,
         [](CConfiguration& c) { return &c.m_advance.m_strAdminPassword; }, "\x80x\xfe"},
    };
    for (const Case& c : cases) {
        state.configCaption.clear();
        state.configChanged = false;
        state.configuration = std::make_unique<CConfiguration>();
        *c.field(*state.configuration) = c.bytes;
        Open(c.mode);
        // Onto the page and off it again, forwards and backwards.
        for (const int tab : {1, 2, 0, c.page, 2, c.page}) {
            ClickTab(tab);
            ASSERT_EQ(sheet->tabs()->currentIndex(), tab) << c.what;
        }
        ClickTab(c.page == 0 ? 1 : 0);
        EXPECT_EQ(*c.field(config()), c.bytes) << c.what;
        EXPECT_FALSE(state.configChanged) << c.what;
        EXPECT_TRUE(Messages().isEmpty()) << c.what;
        sheet->reject();
    }
}

// A field the user retypes is stored as typed.
TEST_F(SheetEditTest, AnEditedNonGbkPasswordIsStoredAsTyped) {
    state.EnsureConfiguration().m_advance.m_strUserPassword = "p\xff" "1";
    Open(ConfigurationMode::kUser);
    ClickTab(1);
    Enter(passwordPage()->findChildren<FocusCheckedEdit*>().at(0), QStringLiteral("abc"));
    Enter(passwordPage()->findChildren<FocusCheckedEdit*>().at(1), QStringLiteral("abc"));
    ClickTab(0);
    EXPECT_EQ(config().m_advance.m_strUserPassword, "abc");
    EXPECT_TRUE(state.configChanged);
}

// Enter presses OK on every page but the Ethernet page.
TEST_F(SheetEditTest, EnterPressesOkExceptOnTheEthernetPage) {
    struct Case {
        ConfigurationMode mode;
        int page;
        bool pressesOk;
    };
    const Case cases[] = {{ConfigurationMode::kUser, 0, false},
                          {ConfigurationMode::kUser, 1, true},
                          {ConfigurationMode::kUser, 2, true},
                          {ConfigurationMode::kBackground, 0, false},
                          {ConfigurationMode::kBackground, 3, true}};
    ui.saveOrDownload.fallback = std::nullopt;  // the choice is cancelled: the sheet stays
    for (const Case& c : cases) {
        Open(c.mode);
        ClickTab(c.page);
        ASSERT_EQ(sheet->tabs()->currentIndex(), c.page);
        const int asked = ui.saveOrDownloadAsked;
        Focus(sheet->tabs()->currentWidget());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(ui.saveOrDownloadAsked - asked, c.pressesOk ? 1 : 0) << c.page;
        sheet->reject();
    }
}

// Cancel or Escape right after editing an address, the page never left: the
// edit counts as a change, and "no" discards it.
TEST_F(SheetEditTest, AnAddressEditOnTheCurrentPageCountsAtCancel) {
    for (const bool escape : {true, false}) {
        state.configCaption.clear();
        state.configChanged = false;
        state.EnsureConfiguration().m_ethernet.m_strIP = "10.0.0.1";
        Open(ConfigurationMode::kUser);
        ethernetPage()->addressEdit(EthernetPage::kIp)->setText(QStringLiteral("10.0.0.2"));
        ASSERT_FALSE(state.configChanged);
        const int asked = ui.saveChangedAsked;
        if (escape) {
            EnsureActive();
            QTest::keyClick(sheet.get(), Qt::Key_Escape);
        } else {
            sheet->cancelButton()->click();
        }
        EXPECT_EQ(ui.saveChangedAsked, asked + 1) << (escape ? "escape" : "cancel");
        EXPECT_FALSE(sheet->isVisible());
    }
}

// "是" at Cancel, then a save that wrote nothing: the sheet and the edits
// stay, still marked changed.
TEST_F(SheetEditTest, ASaveAtCancelThatWroteNothingKeepsTheEdits) {
    const std::optional<std::string> saveAnswers[] = {
        std::nullopt,                                   // the save dialog cancelled
        std::string("/nonexistent-folder/kvr.inf"),     // the file cannot be written
    };
    for (const auto& answer : saveAnswers) {
        state.configCaption.clear();
        state.EnsureConfiguration().m_ethernet.m_strIP = "10.0.0.1";
        Open(ConfigurationMode::kUser);
        ethernetPage()->addressEdit(EthernetPage::kIp)->setText(QStringLiteral("10.0.0.7"));
        ClickTab(1);
        ASSERT_TRUE(state.configChanged);
        ui.saveChanged.queue = {true};
        ui.saveFileName.queue = {answer};
        ClickCancel();
        EXPECT_TRUE(sheet->isVisible());
        ASSERT_NE(state.configuration, nullptr);
        EXPECT_EQ(config().m_ethernet.m_strIP, "10.0.0.7");
        EXPECT_TRUE(state.configChanged);
        EXPECT_EQ(ui.messages, answer ? std::vector<TextId>{text::kSaveFailed}
                                      : std::vector<TextId>{});
        ui.messages.clear();
        // "否" then discards.
        ui.saveChanged.queue = {false};
        ClickCancel();
        EXPECT_FALSE(sheet->isVisible());
        EXPECT_EQ(state.configuration, nullptr);
    }
}

TEST_F(SheetEditTest, CaptionNamesTheGatewayOrTheFile) {
    state.devices.push_back({.name = Utf8ToGbk("演示网关"),
                             .address = "127.0.0.3",
                             .mac = {0x00, 0x1c, 0x50, 0xde, 0x00, 0x03},
                             .firmwareMajor = 1,
                             .firmwareMinor = 2,
                             .userPassword = true});
    struct Case {
        TextId caption;       // kNoMessage: a file name
        bool fromGateway;     // read from the gateway for the sheet
        ConfigurationMode mode;
        const char* expected;
    };
    const Case cases[] = {
        {text::kUserConfiguration, true, ConfigurationMode::kUser,
         "用户参数配置 - 演示网关 (127.0.0.3)"},
        {text::kBackgroundConfiguration, true, ConfigurationMode::kBackground,
         "后台参数配置 - 演示网关 (127.0.0.3)"},
        {kNoMessage, false, ConfigurationMode::kUser, "line7.inf"},
        {text::kNew, false, ConfigurationMode::kUser, "新建"},
    };
    state.selectedDevice = 0;
    state.downloadTarget = 0;
    state.selectedAddress = "127.0.0.3";
    for (const Case& c : cases) {
        state.configCaption = c.caption == kNoMessage ? "line7.inf" : Text(c.caption);
        state.configurationFromGateway = c.fromGateway;
        Open(c.mode);
        EXPECT_EQ(sheet->windowTitle(), QString::fromUtf8(c.expected));
        sheet->reject();
    }
}

// The sheet is modal to the main window only: a report window opened from
// the main window still takes clicks while the sheet is open.
TEST(SheetModality, TheReportWindowStaysUsableWhileTheSheetIsOpen) {
    AppState state;
    state.EnsureConfiguration();
    QtUserInterface ui(state);
    QWidget mainWindow;
    mainWindow.show();
    ui.SetParentWindow(&mainWindow);
    auto* report = new ReportWindow(&mainWindow);
    report->portEdit()->setText(QStringLiteral("0"));
    report->show();

    bool listened = false;
    bool stopped = false;
    QTimer::singleShot(0, [&] {
        auto* sheet = qobject_cast<ConfigurationSheet*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        test::ActivateWindow(report);
        QTest::mouseClick(report->beginButton(), Qt::LeftButton);
        listened = report->listening();
        QTest::mouseClick(report->stopButton(), Qt::LeftButton);
        stopped = !report->listening();
        sheet->cancelButton()->click();
    });
    ui.RunConfigSheet();
    EXPECT_TRUE(listened);
    EXPECT_TRUE(stopped);
}

}  // namespace
}  // namespace kvr
