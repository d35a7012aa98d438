// The main window's searches against simulated gateways: the list, the
// button states, the progress window and the search-at-address prompt.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/address_search_dialog.h"
#include "widgets/ip_address_edit.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "gui/support/message_box_catcher.h"
#include "gui/support/when_modal.h"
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

class DiscoveryWindowTest : public ::testing::Test {
protected:
    QString Cell(int row, int column) {
        const QAbstractItemModel* model = window.deviceList()->model();
        return model->data(model->index(row, column)).toString();
    }
    int Rows() { return window.deviceList()->model()->rowCount(); }
    // The address the buttons act on; empty when they act on nothing.
    std::string TargetAddress() {
        const std::optional<GatewayTarget> target = window.SelectedTarget();
        return target ? target->address : std::string();
    }
    bool SearchEnabled() { return window.searchButton()->isEnabled(); }
    bool SearchAtAddressEnabled() { return window.searchAtAddressButton()->isEnabled(); }
    bool UserConfigurationEnabled() { return window.userConfigurationButton()->isEnabled(); }
    void SearchAt(const QString& address) {
        modals.When<AddressSearchDialog>([address](AddressSearchDialog* prompt) {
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
    // Last, so that its watches stop before anything they look at goes.
    testing::ModalWatcher modals;
};

TEST_F(DiscoveryWindowTest, BroadcastSearchFillsTheListWhileTheWindowKeepsPainting) {
    Simulator simulator({Gateway(2, 0), Gateway(3, 10)});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    window.show();

    // While the search runs (its progress window is open), the window keeps
    // handling its events and its search button is off.
    int uiTicks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++uiTicks; });
    ticker.start(20);
    bool searchDisabledMeanwhile = false;
    int ticksWhenOpened = -1;
    modals.When<SearchProgressDialog>([&](SearchProgressDialog*) {
        searchDisabledMeanwhile = !SearchEnabled();
        ticksWhenOpened = uiTicks;
    });
    window.OnSearch();

    EXPECT_TRUE(searchDisabledMeanwhile);
    ASSERT_GE(ticksWhenOpened, 0);
    EXPECT_GT(uiTicks, ticksWhenOpened);  // the event loop ran during the search
    ASSERT_EQ(Rows(), 2);
    EXPECT_EQ(Cell(0, 0), " 1");
    EXPECT_EQ(Cell(1, 0), " 2");
    EXPECT_EQ(Cell(0, 1), "KVR-GW-001");
    EXPECT_EQ(Cell(0, 3), "127.0.0.2");
    EXPECT_EQ(Cell(1, 4), "00-1c-50-00-00-03");
    EXPECT_EQ(Cell(0, 6), "无");
    EXPECT_TRUE(SearchEnabled());
    EXPECT_FALSE(UserConfigurationEnabled());
    EXPECT_EQ(TargetAddress(), "");

    window.deviceList()->selectRow(1);
    EXPECT_TRUE(UserConfigurationEnabled());
    EXPECT_EQ(TargetAddress(), "127.0.0.3");
    window.OnSearch();  // a new search ends with nothing selected again
    EXPECT_FALSE(UserConfigurationEnabled());
    EXPECT_EQ(TargetAddress(), "");
}

TEST_F(DiscoveryWindowTest, ProgressStandsAtSixtyForAGatewayAnsweringTheThirdRequest) {
    GatewayConfig late = Gateway(2);
    late.ignoreFirstRequests = 2;
    Simulator simulator({late});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    proto::BroadcastSearch search;
    ASSERT_TRUE(search.Open());
    SearchProgressDialog wait(
        [&](const std::function<void(int)>& onProgress, const std::atomic<bool>& stop) {
            search.Run(onProgress, stop);
        });
    EXPECT_EQ(wait.windowTitle(), "请等待.....");
    EXPECT_EQ(wait.progressBar()->maximum(), 100);
    EXPECT_EQ(wait.exec(), SearchProgressDialog::kSearchOver);
    EXPECT_EQ(wait.progressBar()->value(), 60);
    ASSERT_EQ(search.devices().size(), 1u);
    EXPECT_EQ(search.devices()[0].position, 1);
}

TEST_F(DiscoveryWindowTest, EscapeEndsTheSearchEarly) {
    GatewayConfig mute = Gateway(2);
    mute.answerDiscovery = false;
    Simulator simulator({mute});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();
    // Escape as soon as the progress window is there: the search stops before
    // it has sent its five requests.
    modals.When<SearchProgressDialog>(
        [](SearchProgressDialog* wait) { QTest::keyClick(wait, Qt::Key_Escape); });
    window.OnSearch();
    EXPECT_TRUE(modals.AllActed());
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(SearchEnabled());
    EXPECT_LT(simulator.gateway(0).DiscoveryRequestCount(), 5);
}

TEST_F(DiscoveryWindowTest, SearchAtAddressShowsOneRow) {
    GatewayConfig other = Gateway(2);
    other.modelCode = 26511;
    Simulator simulator({other});
    ASSERT_TRUE(simulator.WaitReady()) << simulator.error();

    SearchAt("127.0.0.2");
    ASSERT_EQ(Rows(), 1);
    EXPECT_EQ(Cell(0, 0), "1");
    EXPECT_EQ(Cell(0, 1), "不支持设备");
    EXPECT_EQ(Cell(0, 2), "不支持设备");
    EXPECT_TRUE(SearchAtAddressEnabled());
    EXPECT_FALSE(UserConfigurationEnabled());
    window.deviceList()->selectRow(0);  // only "其它设备" rows are refused
    EXPECT_TRUE(UserConfigurationEnabled());
    EXPECT_EQ(TargetAddress(), "127.0.0.2");

    // An empty prompt searches 0.0.0.0, which is this machine.
    SearchAt("");
    EXPECT_EQ(Rows(), 1);
    EXPECT_EQ(TargetAddress(), "");
}

TEST_F(DiscoveryWindowTest, SearchAtAddressWithoutAnswerOrCancelled) {
    GatewayConfig mute = Gateway(2);
    mute.answerDiscovery = false;
    Simulator simulator({mute});
    state.devices.push_back(GatewayRecord{});
    window.FillDeviceList();

    modals.When<AddressSearchDialog>([](AddressSearchDialog* prompt) { prompt->reject(); });
    window.OnSearchAtIp();
    EXPECT_EQ(Rows(), 1);  // cancelled: nothing changes
    EXPECT_EQ(simulator.gateway(0).DiscoveryRequestCount(), 0);

    test::MessageBoxCatcher catcher(&window);
    SearchAt("127.0.0.2");
    EXPECT_EQ(simulator.gateway(0).DiscoveryRequestCount(), 1);
    EXPECT_EQ(catcher.texts(), QStringList{QStringLiteral("地址 127.0.0.2 没有网关应答。")});
    EXPECT_EQ(Rows(), 0);  // the list is cleared, and with it the records
    EXPECT_TRUE(state.devices.empty());
    EXPECT_TRUE(SearchAtAddressEnabled());
}

}  // namespace
}  // namespace kvr
