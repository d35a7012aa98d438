// The main window as a user meets it: the device list's selection and what
// the buttons act on (clicks, double clicks, arrow keys, a click below the
// rows), Tab order, columns that fit their contents, the busy state of a
// network step, and what a search says when it cannot search or finds
// nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>

#include "app/address_search_dialog.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "gui/support/gateway_row.h"
#include "gui/support/message_box_catcher.h"
#include "gui/support/when_modal.h"
#include "protocol/socket.h"
#include "res/gbk.h"
#include "res/text_ids.h"
#include "widgets/ip_address_edit.h"
#include "widgets/list_columns.h"
#include "widgets/qt_text.h"

namespace kvr {
namespace {

using test::ActivateWindow;
using test::MessageBoxCatcher;
using testing::ModalWatcher;

class DeviceListTest : public ::testing::Test {
protected:
    DeviceListTest() {
        // Rows 0 and 1 are gateways, row 2 another model ("其它设备").
        AddDevice(1, kModelCodeKvr640Slim, "127.0.0.2", true);
        AddDevice(2, kModelCodeKvr640Slim, "127.0.0.3", false);
        AddDevice(3, test::kOtherModel, "127.0.0.4", false);
        window.FillDeviceList();
        window.show();
        ActivateWindow(&window);
    }
    void AddDevice(int position, std::uint32_t modelCode, const char* ip, bool userPassword) {
        state.devices.push_back(test::GatewayRow(position, modelCode, ip, userPassword));
    }
    QTableView* list() { return window.deviceList(); }
    // The address the buttons act on; empty when they act on nothing.
    std::string TargetAddress() {
        const std::optional<GatewayTarget> target = window.SelectedTarget();
        return target ? target->address : std::string();
    }
    QPoint RowCentre(int row) { return list()->visualRect(list()->model()->index(row, 1)).center(); }
    void ClickRow(int row) {
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, RowCentre(row));
    }
    bool ConfigurationButtonsOn() {
        const bool on = window.userConfigurationButton()->isEnabled();
        EXPECT_EQ(window.backgroundConfigurationButton()->isEnabled(), on);
        EXPECT_EQ(window.saveButton()->isEnabled(), on);
        return on;
    }

    AppState state;
    QtUserInterface ui{state};
    MainWindow window{state, ui};
};

// A double click acts on the row under the pointer only: on a row that
// cannot be configured nothing opens, whichever row was clicked before.
TEST_F(DeviceListTest, DoubleClickOnAnUnconfigurableRowOpensNothing) {
    for (const int earlier : {0, 1}) {
        ClickRow(earlier);
        ASSERT_TRUE(ConfigurationButtonsOn());
        // A dialog that opened would hold the double click until this closes it.
        QWidget* opened = nullptr;
        ModalWatcher modals;
        modals.When<QDialog>([&](QDialog* dialog) {
            opened = dialog;
            dialog->close();
        });
        QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, RowCentre(2));
        QApplication::processEvents();
        EXPECT_EQ(opened, nullptr) << "after row " << earlier;
        EXPECT_FALSE(ConfigurationButtonsOn());
        EXPECT_EQ(window.SelectedRow(), 2);
    }
}

TEST_F(DeviceListTest, ButtonsFollowWhatIsVisiblySelected) {
    ClickRow(1);
    ASSERT_TRUE(ConfigurationButtonsOn());
    EXPECT_EQ(TargetAddress(), "127.0.0.3");
    // Below the last row: the highlight goes, and with it the buttons.
    const QPoint below(10, list()->visualRect(list()->model()->index(2, 0)).bottom() + 20);
    ASSERT_FALSE(list()->indexAt(below).isValid());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, below);
    EXPECT_EQ(window.SelectedRow(), -1);
    EXPECT_FALSE(ConfigurationButtonsOn());
    EXPECT_EQ(TargetAddress(), "");
}

// Ctrl and a click on the highlighted row takes the highlight away: the
// buttons go off with it, although the click was on a gateway's row.
TEST_F(DeviceListTest, ControlClickThatClearsTheHighlightTurnsTheButtonsOff) {
    ClickRow(0);
    ASSERT_TRUE(ConfigurationButtonsOn());
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(0));
    EXPECT_EQ(window.SelectedRow(), -1);
    EXPECT_FALSE(ConfigurationButtonsOn());
    EXPECT_EQ(TargetAddress(), "");
}

TEST_F(DeviceListTest, ArrowKeysMoveTheSelectionTheButtonsActOn) {
    ClickRow(0);
    struct Step {
        Qt::Key key;
        int row;
        bool buttons;
        const char* address;  // the address the buttons act on ("": nothing)
    };
    const Step steps[] = {{Qt::Key_Down, 1, true, "127.0.0.3"},
                          {Qt::Key_Down, 2, false, ""},
                          {Qt::Key_Up, 1, true, "127.0.0.3"},
                          {Qt::Key_Up, 0, true, "127.0.0.2"}};
    for (const Step& step : steps) {
        QTest::keyClick(list(), step.key);
        EXPECT_EQ(window.SelectedRow(), step.row);
        EXPECT_EQ(ConfigurationButtonsOn(), step.buttons) << step.row;
        EXPECT_EQ(TargetAddress(), step.address) << step.row;
    }
}

TEST_F(DeviceListTest, TabLeavesTheListForTheButtons) {
    ClickRow(0);
    list()->setFocus(Qt::TabFocusReason);
    const std::vector<QWidget*> order = {
        window.searchButton(), window.searchAtAddressButton(), window.userConfigurationButton(),
        window.backgroundConfigurationButton(), window.ipReportButton(), window.newButton(),
        window.openButton(), window.saveButton(), window.exitButton()};
    for (QWidget* expected : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected)
            << qPrintable(static_cast<QPushButton*>(expected)->text());
    }
    EXPECT_EQ(window.SelectedRow(), 0);  // Tab did not walk the cells
}

TEST_F(DeviceListTest, ColumnsFitTheirContentsAndTheLastTakesTheRest) {
    // Long texts in every column, then a fresh list.
    state.devices.clear();
    GatewayRecord record;
    record.position = 123;
    record.name = Utf8ToGbk("一个很长很长的网关名称");
    record.address = "203.0.113.254";
    record.firmwareMajor = 12;
    record.firmwareMinor = 3456;
    record.userPassword = true;
    record.adapter = "a-long-adapter-name";
    record.adapterAddress = "203.0.113.1";
    state.devices.push_back(record);
    window.FillDeviceList();
    for (int column = 0; column < list()->model()->columnCount(); ++column) {
        EXPECT_FALSE(CellTextIsClipped(*list(), 0, column)) << column;
        const QString heading = list()->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(list()->columnWidth(column), list()->fontMetrics().horizontalAdvance(heading));
    }
    EXPECT_TRUE(list()->horizontalHeader()->stretchLastSection());
    // A column made too narrow for its text says so, for the tooltip.
    list()->setColumnWidth(2, 20);
    EXPECT_TRUE(CellTextIsClipped(*list(), 0, 2));
}

// While a step runs: a line says what happens, the buttons and the list are
// off and the cursor is busy; afterwards everything is back as it was.
TEST_F(DeviceListTest, BusyStateWhileAStepRuns) {
    ClickRow(1);
    std::atomic<bool> release{false};
    QString note;
    bool buttonsOff = false;
    bool busyCursor = false;
    // Looks at the window once the step has begun (its line is shown), then
    // lets the step end.
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (window.busyNote()->text().isEmpty()) return;
        probe.stop();
        note = window.busyNote()->text();
        buttonsOff = !window.searchButton()->isEnabled() && !window.userConfigurationButton()->isEnabled() &&
                     !window.exitButton()->isEnabled() && !list()->isEnabled();
        busyCursor = QApplication::overrideCursor() != nullptr &&
                     QApplication::overrideCursor()->shape() == Qt::BusyCursor;
        release = true;
    });
    probe.start(5);
    ui.RunBlocking(
        [&] {
            while (!release) QThread::msleep(5);
        },
        StepNote{text::kReadingUserNote, "127.0.0.3"});
    EXPECT_EQ(note, QStringLiteral("正在读取 127.0.0.3 的用户配置…"));
    EXPECT_TRUE(buttonsOff);
    EXPECT_TRUE(busyCursor);
    EXPECT_TRUE(window.busyNote()->text().isEmpty());
    EXPECT_TRUE(ConfigurationButtonsOn());
    EXPECT_TRUE(window.searchButton()->isEnabled());
    EXPECT_FALSE(window.saveButton()->isHidden());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(DeviceListTest, SearchWhoseSocketCannotBeSetUpSaysSo) {
    net::Socket holder = net::Socket::Udp();
    ASSERT_TRUE(holder.Bind({net::kAnyAddress, 10002}));  // the search port is taken
    ClickRow(0);
    MessageBoxCatcher catcher(&window);
    window.OnSearch();
    EXPECT_EQ(catcher.texts(), QStringList{Tr(text::kDiscoveryPortBusy)});
    EXPECT_TRUE(window.searchButton()->isEnabled());
    EXPECT_FALSE(ConfigurationButtonsOn());
    EXPECT_EQ(TargetAddress(), "");
}

TEST_F(DeviceListTest, SearchAtAnAddressWithoutAnswerSaysSo) {
    ModalWatcher modals;
    modals.When<AddressSearchDialog>([](AddressSearchDialog* prompt) {
        prompt->addressEdit()->setText(QStringLiteral("127.0.0.9"));
        prompt->accept();
    });
    MessageBoxCatcher catcher(&window);
    window.OnSearchAtIp();
    EXPECT_EQ(catcher.texts(), QStringList{QStringLiteral("地址 127.0.0.9 没有网关应答。")});
    EXPECT_EQ(list()->model()->rowCount(), 0);
    EXPECT_TRUE(window.searchAtAddressButton()->isEnabled());
}

}  // namespace
}  // namespace kvr
