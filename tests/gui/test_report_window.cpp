// The IP address report window: its controls and states, the port edit's
// atoi reading, rows arriving from reports sent on loopback, separate state
// per window, and the main-window command that opens the windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>

#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "gui/support/message_box_catcher.h"
#include "protocol/socket.h"
#include "report/report_window.h"
#include "report/make_report.h"
#include "report/report_table_model.h"

namespace kvr {
namespace {

using report::testing::MacOf;
using report::testing::MakeReport;

// Waits, handling events, until |done| holds; the generous default leaves
// room for a loaded machine and a sanitized build.
bool WaitUntil(const std::function<bool()>& done, int milliseconds = 30000) {
    // QTest::qWaitFor processes events while polling, so queued results from the listener reach
    // the window during the wait.
    return QTest::qWaitFor(done, milliseconds);
}

// Reads the display text of one model cell, the way the table shows it.
QString Cell(const ReportWindow& window, int row, int column) {
    return window.model()->index(row, column).data().toString();
}

// setText alone does not update the listener port. The synthetic focus-out makes the window read
// the text, without the edit needing real focus.
void TypePort(ReportWindow& window, const QString& text) {
    QLineEdit* edit = window.portEdit();
    edit->setText(text);
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &focusOut);
}

// Sends one UDP datagram to loopback from a temporary socket. The ASSERT requires that the whole
// report went out.
void SendReport(std::uint16_t port, const std::vector<std::uint8_t>& bytes) {
    net::Socket socket = net::Socket::Udp();
    ASSERT_EQ(socket.SendTo(bytes, net::Endpoint{net::kLoopbackAddress, port}),
              static_cast<long>(bytes.size()));
}

// Begins listening on a port the system chooses and returns it.
std::uint16_t BeginOnFreePort(ReportWindow& window) {
    // "abc" reads as 0 under atoi rules, and binding port 0 lets the system choose. boundPort
    // gives the port actually taken, or 0 if Begin did not bind.
    TypePort(window, QStringLiteral("abc"));
    window.beginButton()->click();
    return window.boundPort().value_or(0);
}

TEST(ReportWindow, OpensIdleWithItsControlsAndColumns) {
    ReportWindow window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("IP地址报告"));
    EXPECT_FALSE(window.isModal());
    ASSERT_NE(window.portEdit(), nullptr);
    EXPECT_EQ(window.portEdit()->text(), "16800");
    EXPECT_EQ(window.listenerPort(), 16800);
    QPushButton* begin = window.beginButton();
    QPushButton* stop = window.stopButton();
    EXPECT_EQ(begin->text(), QStringLiteral("开始"));
    EXPECT_EQ(stop->text(), QStringLiteral("结束"));
    EXPECT_TRUE(begin->isDefault());
    EXPECT_TRUE(begin->isEnabled());
    EXPECT_FALSE(stop->isEnabled());
    // The lambda runs at once and collects the text of every label in the window.
    const QStringList labels = [&] {
        QStringList texts;
        for (QLabel* label : window.findChildren<QLabel*>()) texts << label->text();
        return texts;
    }();
    EXPECT_TRUE(labels.contains(QStringLiteral("本地监听端口：")));
    EXPECT_TRUE(labels.contains(QStringLiteral("（1 ~ 65535）")));

    const QStringList headings = {"序号", "设备名称", "IP地址", "MAC地址", "次数", "之前一次时间", "最近一次时间"};
    QTableView* list = window.reportList();
    ASSERT_NE(list, nullptr);
    // Seven columns: the loop checks that each heading matches in order and that each column is at
    // least as wide as its heading's text.
    ASSERT_EQ(window.model()->columnCount(), 7);
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(window.model()->headerData(i, Qt::Horizontal).toString(), headings[i]);
        // Every heading fits its column.
        EXPECT_GE(list->columnWidth(i), list->fontMetrics().horizontalAdvance(headings[i])) << i;
    }
    EXPECT_TRUE(list->horizontalHeader()->stretchLastSection());
    EXPECT_TRUE(list->showGrid());
    EXPECT_EQ(list->selectionBehavior(), QAbstractItemView::SelectRows);
}

TEST(ReportWindow, PortEditIsReadWithAtoiRulesOnFocusLoss) {
    ReportWindow window;
    // atoi rules: leading digits are read, a leading space is skipped, and text without digits,
    // like the empty string, gives 0.
    const std::pair<const char*, int> cases[] = {{"12345", 12345}, {"abc", 0}, {" 80x", 80}, {"", 0}};
    for (const auto& [text, port] : cases) {
        TypePort(window, QString::fromUtf8(text));
        EXPECT_EQ(window.listenerPort(), port) << text;
    }
}

// Reports sent to the bound port fill one row per MAC. A second report from a known MAC updates
// that row in place.
TEST(ReportWindow, ReportsFillRowsCentredAndUpdateInPlace) {
    ReportWindow window;
    const std::uint16_t port = BeginOnFreePort(window);
    // A 0 here means Begin did not bind, and every later step would be meaningless.
    ASSERT_NE(port, 0) << "\"abc\" binds a port the system chooses";
    EXPECT_TRUE(window.listening());
    EXPECT_FALSE(window.portEdit()->isEnabled());
    EXPECT_FALSE(window.beginButton()->isEnabled());
    EXPECT_TRUE(window.stopButton()->isEnabled());

    SendReport(port, MakeReport(MacOf(1), {127, 0, 0, 2}, "\xCD\xF8\xB9\xD8" "A"));  // "网关A"
    SendReport(port, MakeReport(MacOf(2), {127, 0, 0, 3}, "ABCDEFGHIJKLMNOPQRST"));
    ASSERT_TRUE(WaitUntil([&] { return window.model()->rowCount() == 2; }));
    EXPECT_EQ(Cell(window, 0, 0), "1");
    EXPECT_EQ(Cell(window, 0, 1), QStringLiteral("网关A"));
    EXPECT_EQ(Cell(window, 0, 2), "127.0.0.2");
    EXPECT_EQ(Cell(window, 0, 3), "00-1a-2b-00-00-01");
    // The count column is expected with a leading space.
    EXPECT_EQ(Cell(window, 0, 4), " 1");
    // After one report, the previous time and the latest time are the same.
    EXPECT_EQ(Cell(window, 0, 5), Cell(window, 0, 6));
    EXPECT_EQ(Cell(window, 1, 1), "ABCDEFGHIJKLMNOPQRST");
    EXPECT_EQ(window.model()->index(0, 3).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignCenter);

    // The same MAC from another address: the same row, counted twice.
    SendReport(port, MakeReport(MacOf(1), {127, 0, 0, 9}, ""));
    // The count rises to 2 on the same row. The empty name and the new address of the latest
    // report replace the old cells.
    ASSERT_TRUE(WaitUntil([&] { return Cell(window, 0, 4) == " 2"; }));
    EXPECT_EQ(window.model()->rowCount(), 2);
    EXPECT_EQ(Cell(window, 0, 1), "");
    EXPECT_EQ(Cell(window, 0, 2), "127.0.0.9");

    // Stop keeps the rows; the next Begin clears them.
    window.stopButton()->click();
    EXPECT_FALSE(window.listening());
    EXPECT_TRUE(window.beginButton()->isEnabled());
    EXPECT_TRUE(window.portEdit()->isEnabled());
    EXPECT_EQ(window.model()->rowCount(), 2);
    window.beginButton()->click();
    EXPECT_TRUE(window.listening());
    // A late batch of the first Begin's listener does not come back.
    auto late = std::make_shared<report::ReportBatch>();
    late->rows.push_back({0, {"1", "gw", "10.0.0.1", "00-1a-2b-00-00-01", " 1", " t ", " t "}});
    late->tableSize = 1;
    // The batch is tagged 1, as the first Begin's listener would tag it. sendPostedEvents delivers
    // any queued handling at once, so an empty table afterwards means the window dropped the
    // batch.
    emit window.rowsArrived(1, late);
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(window.model()->rowCount(), 0);
}

// holder keeps a system-chosen port bound for the whole test, so Begin on that port must fail. The
// window goes back to idle, shows one message naming the port, and leaves no modal dialog open.
TEST(ReportWindow, PortInUseReturnsToIdleAndSaysSo) {
    net::Socket holder = net::Socket::Udp();
    ASSERT_TRUE(holder.Bind(net::Endpoint{net::kAnyAddress, 0}));
    const int port = holder.LocalEndpoint()->port;
    ReportWindow window;
    window.show();
    test::MessageBoxCatcher catcher(&window);
    TypePort(window, QString::number(port));
    window.beginButton()->click();
    EXPECT_FALSE(window.listening());
    EXPECT_TRUE(window.beginButton()->isEnabled());
    EXPECT_FALSE(window.stopButton()->isEnabled());
    EXPECT_EQ(catcher.texts(),
              QStringList{QStringLiteral("无法在端口 %1 监听（可能已被其它程序占用）。").arg(port)});
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Each window binds its own free port, and reports to one port appear only in that window's table.
TEST(ReportWindow, TwoWindowsOnTwoPortsKeepSeparateTables) {
    ReportWindow first;
    ReportWindow second;
    const std::uint16_t portA = BeginOnFreePort(first);
    const std::uint16_t portB = BeginOnFreePort(second);
    ASSERT_NE(portA, 0);
    ASSERT_NE(portB, 0);
    ASSERT_NE(portA, portB);
    SendReport(portA, MakeReport(MacOf(1), {10, 0, 0, 1}, "first"));
    SendReport(portB, MakeReport(MacOf(2), {10, 0, 0, 2}, "second"));
    SendReport(portB, MakeReport(MacOf(3), {10, 0, 0, 3}, "second"));
    ASSERT_TRUE(WaitUntil([&] {
        return first.model()->rowCount() == 1 && second.model()->rowCount() == 2;
    }));

    // Begin in one window clears only its own table; Stop stops only itself.
    first.stopButton()->click();
    first.beginButton()->click();
    EXPECT_EQ(first.model()->rowCount(), 0);
    first.stopButton()->click();
    // MAC 1 is already in first's table, but second gets a new third row, because each window
    // keeps its own table.
    SendReport(portB, MakeReport(MacOf(1), {10, 0, 0, 4}, "second"));
    ASSERT_TRUE(WaitUntil([&] { return second.model()->rowCount() == 3; }));
    EXPECT_TRUE(second.listening());
    EXPECT_EQ(Cell(second, 0, 1), "second");
    EXPECT_EQ(first.model()->rowCount(), 0);
}

// A batch with dropped = 7 makes the hidden limit note appear, and its text must mention 7.
TEST(ReportWindow, SaysSoWhenTheTableIsFull) {
    ReportWindow window;
    BeginOnFreePort(window);
    QLabel* note = window.limitNote();
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->isHidden());
    auto batch = std::make_shared<report::ReportBatch>();
    batch->rows.push_back({0, {"1", "gw", "10.0.0.1", "00-1a-2b-00-00-01", " 1", " t ", " t "}});
    batch->tableSize = 1;
    batch->dropped = 7;
    emit window.rowsArrived(1, batch);  // as the listener of the first Begin would
    ASSERT_TRUE(WaitUntil([&] { return window.model()->rowCount() == 1; }));
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().contains(QStringLiteral("7")));
}

// Each click creates a separate, visible, non-modal child window. A closed window is freed only
// after its listener stops, which the QPointer wait below observes.
TEST(ReportWindow, MainWindowOpensAnIndependentWindowPerClickAndFreesItAfterItsThread) {
    AppState state;
    QtUserInterface ui{state};
    MainWindow main{state, ui};
    main.ipReportButton()->click();
    main.ipReportButton()->click();
    const QList<ReportWindow*> windows = main.findChildren<ReportWindow*>();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_TRUE(windows[0]->isVisible());
    EXPECT_TRUE(windows[1]->isVisible());
    EXPECT_FALSE(windows[0]->isModal());

    const std::uint16_t port = BeginOnFreePort(*windows[0]);
    ASSERT_NE(port, 0);
    SendReport(port, MakeReport(MacOf(1), {10, 0, 0, 1}, "gw"));
    ASSERT_TRUE(WaitUntil([&] { return windows[0]->model()->rowCount() == 1; }));
    EXPECT_EQ(windows[1]->model()->rowCount(), 0);

    QPointer<ReportWindow> closing = windows[0];
    closing->close();
    // The window may already be deleted here, so a null pointer counts as not visible.
    EXPECT_FALSE(closing.isNull() ? false : closing->isVisible());
    ASSERT_TRUE(WaitUntil([&] { return closing.isNull(); }));
    // Only the window that was not closed remains a child of the main window.
    EXPECT_EQ(main.findChildren<ReportWindow*>().size(), 1);
}

}  // namespace
}  // namespace kvr
