// The main window's searches against simulated gateways: the list, the
// button states, the progress window and the search-at-address prompt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "app/address_search_dialog.h"
#include "model/gateway_record_text.h"
#include "widgets/ip_address_edit.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "gui/support/message_box_catcher.h"
#include "app/search_progress_dialog.h"
#include "sim/simulator.h"

namespace kvr {
namespace {

using sim::GatewayConfig;
using sim::Simulator;

GatewayConfig Gateway(int host, int delayMs = 0) {
    GatewayConfig config = Simulator::PlainGateways(host - 1).back();
    config.discoveryDelay = std::chrono::milliseconds(delayMs);
    return config;
}

// Runs |action| on the modal dialog that opens next.
template <typename Dialog, typename Action>
void OnNextDialog(Action action) {
    QTimer::singleShot(0, [action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        action(dialog);
    });
}

class DiscoveryWindowTest : public ::testing::Test {
protected:
    QString Cell(int row, int column) { return window.deviceList()->item(row, column)->text(); }
    bool SearchEnabled() { return window.searchButton()->isEnabled(); }
    bool SearchAtAddressEnabled() { return window.searchAtAddressButton()->isEnabled(); }
    bool UserConfigurationEnabled() { return window.userConfigurationButton()->isEnabled(); }
    void SearchAt(const QString& address) {
        OnNextDialog<AddressSearchDialog>([address](AddressSearchDialog* prompt) {
            EXPECT_TRUE(prompt->addressEdit()->isEmpty());  // starts empty every time
            EXPECT_EQ(prompt->windowTitle(), "指定IP地址搜索设备");
            prompt->addressEdit()->setText(address);
            prompt->okButton()->click();
        });
        window.OnSearchAtIp();
    }

    AppState state;
    QtUserInterface ui{state};
    MainWindow window{state, ui};
};

TEST_F(DiscoveryWindowTest, BroadcastSearchFillsTheListWhileTheWindowKeepsPainting) {
    Simulator simulator({Gateway(2, 0), Gateway(3, 10)});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    window.show();
    window.OnRowClicked(-1);

    int uiTicks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++uiTicks; });
    ticker.start(20);
    bool searchDisabledMeanwhile = false;
    QTimer::singleShot(100, [&] { searchDisabledMeanwhile = !SearchEnabled(); });
    window.OnSearch();

    EXPECT_TRUE(searchDisabledMeanwhile);
    EXPECT_GE(uiTicks, 5);  // the event loop ran during the search
    ASSERT_EQ(window.deviceList()->rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), " 1");
    EXPECT_EQ(Cell(1, 0), " 2");
    EXPECT_EQ(Cell(0, 1), "KVR-GW-001");
    EXPECT_EQ(Cell(0, 3), "127.0.0.2");
    EXPECT_EQ(Cell(1, 4), "00-1c-50-00-00-03");
    EXPECT_EQ(Cell(0, 6), "无");
    EXPECT_TRUE(SearchEnabled());
    EXPECT_FALSE(UserConfigurationEnabled());
    EXPECT_EQ(state.selectedDevice, -1);

    window.OnRowClicked(1);
    EXPECT_TRUE(UserConfigurationEnabled());
    EXPECT_EQ(state.selectedAddress, "127.0.0.3");
    window.OnSearch();  // a new search ends with nothing selected again
    EXPECT_FALSE(UserConfigurationEnabled());
    EXPECT_EQ(state.selectedDevice, -1);
    EXPECT_EQ(state.downloadTarget, 1);
}

TEST_F(DiscoveryWindowTest, ProgressStandsAtSixtyForAGatewayAnsweringTheThirdRequest) {
    GatewayConfig late = Gateway(2);
    late.ignoreFirstRequests = 2;
    Simulator simulator({late});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    proto::BroadcastSearch search;
    ASSERT_TRUE(search.Open());
    SearchProgressDialog wait(search);
    EXPECT_EQ(wait.windowTitle(), "请等待.....");
    EXPECT_EQ(wait.progressBar()->maximum(), 100);
    EXPECT_EQ(wait.exec(), SearchProgressDialog::kSearchOver);
    EXPECT_EQ(wait.progressBar()->value(), 60);
    ASSERT_EQ(search.devices().size(), 1u);
    EXPECT_EQ(NumberText(search.devices()[0]), " 1");
}

TEST_F(DiscoveryWindowTest, EscapeEndsTheSearchEarly) {
    GatewayConfig mute = Gateway(2);
    mute.answerDiscovery = false;
    Simulator simulator({mute});
    QTimer::singleShot(400, [] {
        QWidget* wait = QApplication::activeModalWidget();
        ASSERT_NE(wait, nullptr);
        QTest::keyClick(wait, Qt::Key_Escape);
    });
    QElapsedTimer timer;
    timer.start();
    window.OnSearch();
    EXPECT_LT(timer.elapsed(), 1000);  // five requests would take 1.75 s
    EXPECT_EQ(window.deviceList()->rowCount(), 0);
    EXPECT_TRUE(SearchEnabled());
    EXPECT_LT(simulator.gateway(0).DiscoveryRequestCount(), 5);
}

TEST_F(DiscoveryWindowTest, SearchAtAddressShowsOneRow) {
    GatewayConfig other = Gateway(2);
    other.modelCode = 26511;
    Simulator simulator({other});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    SearchAt("127.0.0.2");
    EXPECT_EQ(state.selectedAddress, "127.0.0.2");
    ASSERT_EQ(window.deviceList()->rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(0, 1), "不支持设备");
    EXPECT_EQ(Cell(0, 2), "不支持设备");
    EXPECT_TRUE(SearchAtAddressEnabled());
    EXPECT_FALSE(UserConfigurationEnabled());
    window.OnRowClicked(0);  // only "其它设备" rows are refused
    EXPECT_TRUE(UserConfigurationEnabled());

    // An empty prompt searches 0.0.0.0, which is this machine.
    SearchAt("");
    EXPECT_EQ(state.selectedAddress, "0.0.0.0");
    EXPECT_EQ(window.deviceList()->rowCount(), 1);
    EXPECT_EQ(state.selectedDevice, -1);
}

TEST_F(DiscoveryWindowTest, SearchAtAddressWithoutAnswerOrCancelled) {
    GatewayConfig mute = Gateway(2);
    mute.answerDiscovery = false;
    Simulator simulator({mute});
    state.devices.push_back(GatewayRecord{});
    window.FillDeviceList();

    OnNextDialog<AddressSearchDialog>([](AddressSearchDialog* prompt) { prompt->reject(); });
    window.OnSearchAtIp();
    EXPECT_EQ(window.deviceList()->rowCount(), 1);  // cancelled: nothing changes
    EXPECT_EQ(simulator.gateway(0).DiscoveryRequestCount(), 0);

    test::MessageBoxCatcher catcher(&window);
    SearchAt("127.0.0.2");
    EXPECT_EQ(simulator.gateway(0).DiscoveryRequestCount(), 1);
    EXPECT_EQ(catcher.texts(), QStringList{QStringLiteral("地址 127.0.0.2 没有网关应答。")});
    EXPECT_EQ(window.deviceList()->rowCount(), 0);  // the view is cleared
    EXPECT_EQ(state.devices.size(), 1u);            // the list keeps its records
    EXPECT_TRUE(SearchAtAddressEnabled());
}

}  // namespace
}  // namespace kvr
