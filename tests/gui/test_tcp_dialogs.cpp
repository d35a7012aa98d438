// The password prompt, the remote-reset confirmation, the busy wait of a
// network step, and the configuration buttons of the main window against a
// simulated gateway.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <atomic>
#include <functional>
#include <thread>

#include "app/busy_wait_dialog.h"
#include "app/main_window.h"
#include "app/password_dialog.h"
#include "app/qt_user_interface.h"
#include "app/remote_reset_dialog.h"
#include "editor/configuration_sheet.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "sim/simulator.h"
#include "gui/support/message_box_catcher.h"
#include "gui/support/when_modal.h"

namespace kvr {
namespace {

using namespace std::chrono_literals;
using testing::ModalWatcher;

// Types |text| one character at a time, as the keyboard would (QTest's key
// clicks know only ASCII keys).
void Type(QLineEdit* edit, const QString& text) {
    for (const QChar c : text) edit->insert(QString(c));
}

TEST(PasswordPrompt, TextsMaskedEditAndDefaultButton) {
    PasswordDialog dialog([](const std::string&) { return false; });
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("输入密码"));
    EXPECT_EQ(dialog.promptLabel()->text(), QString::fromUtf8("连接该设备需密码验证,请输入密码:"));
    QLineEdit* edit = dialog.passwordEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(edit->text().isEmpty());
    EXPECT_EQ(dialog.confirmButton()->text(), QString::fromUtf8("确认"));
    EXPECT_TRUE(dialog.confirmButton()->isDefault());
    EXPECT_EQ(dialog.cancelButton()->text(), QString::fromUtf8("取消"));
}

TEST(PasswordPrompt, EditTakesAtMostTwentyGbkBytes) {
    PasswordDialog dialog([](const std::string&) { return false; });
    dialog.show();
    QLineEdit* edit = dialog.passwordEdit();
    QTest::keyClicks(edit, "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(edit->text(), "abcdefghijklmnopqrst");
    edit->clear();
    Type(edit, QString::fromUtf8("密码密码密码密码密码密码"));  // 12 characters, 24 bytes
    EXPECT_EQ(edit->text(), QString::fromUtf8("密码密码密码密码密码"));     // 10 characters, 20 bytes
    edit->clear();
    Type(edit, QString::fromUtf8("a密码密码密码密码密码"));   // 21 bytes: the last refused
    EXPECT_EQ(GbkLength(edit->text().toStdString()), 19u);
}

TEST(PasswordPrompt, StaysOpenUntilAnAttemptGetsAnAnswer) {
    std::vector<std::string> typed;
    int answerOn = 2;
    PasswordDialog dialog([&](const std::string& password) {
        typed.push_back(password);
        return static_cast<int>(typed.size()) == answerOn;
    });
    dialog.show();
    QLineEdit* edit = dialog.passwordEdit();
    Type(edit, QString::fromUtf8("密a"));
    QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible());  // the failed attempt leaves it open
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(typed, (std::vector<std::string>{"密a", "密a"}));  // as typed (UTF-8)
    EXPECT_EQ(dialog.password(), "密a");
}

TEST(PasswordPrompt, CancelEmptiesThePassword) {
    PasswordDialog dialog([](const std::string&) { return false; });
    dialog.show();
    QTest::keyClicks(dialog.passwordEdit(), "pw");
    QTest::mouseClick(dialog.confirmButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.password(), "pw");
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.password(), "");
}

TEST(RemoteResetDialog, TextsAndEnterCancels) {
    RemoteResetDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("远程复位"));
    EXPECT_EQ(dialog.questionLabel()->text(), QString::fromUtf8("是否复位远程设备?"));
    EXPECT_EQ(dialog.resetButton()->text(), QString::fromUtf8("确定"));
    EXPECT_EQ(dialog.cancelButton()->text(), QString::fromUtf8("取消"));
    EXPECT_TRUE(dialog.cancelButton()->isDefault());
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    RemoteResetDialog confirmed;
    confirmed.show();
    QTest::mouseClick(confirmed.resetButton(), Qt::LeftButton);
    EXPECT_EQ(confirmed.result(), QDialog::Accepted);
}

TEST(RemoteResetDialog, QtUserInterfaceAsksWithIt) {
    AppState state;
    QtUserInterface ui(state);
    ModalWatcher modals;
    modals.When<RemoteResetDialog>(
        [](RemoteResetDialog* d) { QTest::mouseClick(d->resetButton(), Qt::LeftButton); });
    EXPECT_TRUE(ui.ConfirmRemoteReset());
    modals.When<RemoteResetDialog>([](RemoteResetDialog* d) { QTest::keyClick(d, Qt::Key_Return); });
    EXPECT_FALSE(ui.ConfirmRemoteReset());
}

// The step waits until the window's event loop has handled a few timer
// ticks: it returns only because events are processed while it runs.
TEST(BusyWait, EventsAreProcessedWhileANetworkStepRuns) {
    AppState state;
    QtUserInterface ui(state);
    std::atomic<int> ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    bool stepRan = false;
    ui.RunBlocking([&] {
        const auto end = std::chrono::steady_clock::now() + 60s;
        while (ticks < 5 && std::chrono::steady_clock::now() < end) std::this_thread::sleep_for(5ms);
        stepRan = true;
    });
    EXPECT_TRUE(stepRan);
    EXPECT_GE(ticks, 5);  // the window would have repainted meanwhile
}

// A step that runs past the moment gets the wait window; its Cancel (or
// Escape) asks the step's exchange to stop, and the call returns once the
// step has ended. A quick step shows no wait window at all.
TEST(BusyWait, LongStepOffersCancelThatStopsTheExchange) {
    struct Case {
        const char* what;
        std::function<void(BusyWaitDialog&)> cancel;
    };
    const Case cases[] = {
        {"Cancel button",
         [](BusyWaitDialog& d) { QTest::mouseClick(d.cancelButton(), Qt::LeftButton); }},
        {"Escape", [](BusyWaitDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AppState state;
        QtUserInterface ui(state);
        ui.SetCancelOfferDelay(100ms);
        QString shownNote;
        QString cancellingNote;
        ModalWatcher modals;
        modals.When<BusyWaitDialog>([&](BusyWaitDialog* d) {
            shownNote = d->noteLabel()->text();
            k.cancel(*d);
            cancellingNote = d->noteLabel()->text();
        });
        std::atomic<bool> sawCancel = false;
        const auto start = std::chrono::steady_clock::now();
        ui.RunBlocking(
            [&] {
                // An exchange that would wait 60 s unless cancelled.
                const auto end = std::chrono::steady_clock::now() + 60s;
                while (std::chrono::steady_clock::now() < end && !sawCancel) {
                    sawCancel = state.exchangeSettings.Cancelled();
                    std::this_thread::sleep_for(10ms);
                }
            },
            StepNote{text::kReadingUserNote, "127.0.0.3"});
        EXPECT_TRUE(sawCancel);
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s);
        EXPECT_EQ(shownNote, QString::fromUtf8("正在读取 127.0.0.3 的用户配置…"));
        EXPECT_EQ(cancellingNote, QString::fromUtf8("正在取消…"));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

// A step that ends before the moment shows no wait window, and neither does
// one that cannot be cancelled, however long it runs.
TEST(BusyWait, QuickOrUncancellableStepShowsNoWaitWindow) {
    AppState state;
    QtUserInterface ui(state);
    bool waitWindowSeen = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        waitWindowSeen |= qobject_cast<BusyWaitDialog*>(QApplication::activeModalWidget()) != nullptr;
    });
    watch.start(5);
    // Quick: the step has ended long before its wait window would come.
    ui.SetCancelOfferDelay(60s);
    ui.RunBlocking([] { std::this_thread::sleep_for(20ms); });
    // Uncancellable: it outlasts the moment (the sleep is the least it takes).
    ui.SetCancelOfferDelay(100ms);
    ui.RunBlocking([] { std::this_thread::sleep_for(400ms); },
                   StepNote{text::kSearchingAtNote, "127.0.0.3", false});
    EXPECT_FALSE(waitWindowSeen);
}

// The row of the simulated gateway at 127.0.0.2, as a search lists it.
GatewayRecord Record(bool userPassword) {
    GatewayRecord record;
    record.name = "gui-gw";
    record.address = "127.0.0.2";
    record.mac = {0x00, 0x1C, 0x50, 0x00, 0x00, 0x02};
    record.firmwareMajor = 1;
    record.firmwareMinor = 2;
    record.userPassword = userPassword;
    return record;
}

// Through the window: a read of a gateway that never answers is cancelled;
// no message follows, no sheet opens, and the window is ready again.
TEST(BusyWait, CancelledReadLeavesTheWindowAsItWas) {
    sim::GatewayConfig silent;
    silent.fault = sim::TcpFault::kSilent;
    sim::Simulator simulator({silent});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    AppState state;
    QtUserInterface ui(state);
    ui.SetCancelOfferDelay(100ms);
    MainWindow window(state, ui);
    state.devices.push_back(Record(false));
    window.FillDeviceList();
    window.deviceList()->selectRow(0);
    bool sheetOpened = false;
    QString busyLine;
    ModalWatcher modals;
    modals.When<ConfigurationSheet>([&](ConfigurationSheet* sheet) {
        sheetOpened = true;
        sheet->reject();
    });
    modals.When<BusyWaitDialog>([&](BusyWaitDialog* d) {
        busyLine = window.busyNote()->text();
        QTest::mouseClick(d->cancelButton(), Qt::LeftButton);
    });
    test::MessageBoxCatcher messages(&window);
    const auto start = std::chrono::steady_clock::now();
    QTest::mouseClick(window.userConfigurationButton(), Qt::LeftButton);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 12s);  // a silent read waits 16 s
    EXPECT_FALSE(sheetOpened);
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(busyLine, QString::fromUtf8("正在读取 127.0.0.2 的用户配置…"));
    EXPECT_TRUE(window.busyNote()->text().isEmpty());
    EXPECT_TRUE(window.userConfigurationButton()->isEnabled());
    EXPECT_EQ(simulator.gateway(0).RequestCount(proto::READ_CMD_USER), 1);
}

class ConfigurationButtons : public ::testing::Test {
protected:
    void SetUp() override {
        sim::GatewayConfig gateway;
        gateway.name = "gui-gw";
        gateway.userPassword = "pw";
        simulator = std::make_unique<sim::Simulator>(std::vector<sim::GatewayConfig>{gateway});
        ASSERT_TRUE(simulator->WaitReady()) << simulator->error();
        state.devices.push_back(Record(true));
        window.FillDeviceList();
        window.show();  // a double click needs the row on the screen
        test::ActivateWindow(&window);
        window.deviceList()->selectRow(0);
        // The sheet follows a successful read: note what it shows, then cancel it.
        modals.When<ConfigurationSheet>([this](ConfigurationSheet* sheet) {
            sheetCaption = sheet->windowTitle();
            sheetMode = sheet->session().mode();
            sheetName = sheet->session().configuration().m_ethernet.m_strName;
            sheetUserPassword = sheet->session().configuration().m_advance.m_strUserPassword;
            sheet->reject();
        });
    }

    QString sheetCaption;
    std::optional<ConfigurationMode> sheetMode;
    std::string sheetName;
    std::string sheetUserPassword;

    std::unique_ptr<sim::Simulator> simulator;
    AppState state;
    QtUserInterface ui{state};
    MainWindow window{state, ui};
    // Last, so that its watches stop before anything they look at goes.
    ModalWatcher modals;
};

TEST_F(ConfigurationButtons, DoubleClickAsksForThePasswordAndReads) {
    modals.When<PasswordDialog>([](PasswordDialog* d) {
        QTest::keyClicks(d->passwordEdit(), "pw");
        QTest::mouseClick(d->confirmButton(), Qt::LeftButton);
    });
    // A double click as the pointer makes it: a click, then the second press.
    QTableView* list = window.deviceList();
    const QPoint row = list->visualRect(list->model()->index(0, 1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row);
    EXPECT_EQ(simulator->gateway(0).RequestCount(proto::PWD_CMD_USER), 1);
    EXPECT_EQ(simulator->gateway(0).RequestCount(proto::READ_CMD_USER), 1);
    EXPECT_EQ(sheetCaption, QString::fromUtf8("用户参数配置 - gui-gw (127.0.0.2)"));  // names the gateway
    EXPECT_EQ(sheetMode, ConfigurationMode::kUser);
    EXPECT_EQ(sheetUserPassword, "pw");
}

TEST_F(ConfigurationButtons, BackgroundButtonReadsTheBackgroundBlock) {
    QTest::mouseClick(window.backgroundConfigurationButton(), Qt::LeftButton);
    EXPECT_EQ(simulator->gateway(0).RequestCount(proto::READ_CMD_BACKGROUND), 1);
    EXPECT_EQ(sheetCaption, QString::fromUtf8("后台参数配置 - gui-gw (127.0.0.2)"));
    EXPECT_EQ(sheetMode, ConfigurationMode::kBackground);
    EXPECT_EQ(sheetName, "gui-gw");
}

}  // namespace
}  // namespace kvr
