// The main window on a PC with two adapters: gateways behind two veth links
// (inside the private namespace only), the adapter column, and the adapter
// choice above the list, remembered between runs.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>

#include "app/user_settings.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "net/support/link_topology.h"
#include "sim/simulator.h"

namespace kvr {
namespace {

using testing_net::LinkTopology;

class AdapterChoiceWindow : public ::testing::Test {
protected:
    void SetUp() override {
        // The remembered choice goes to a settings file of this test alone.
        ASSERT_TRUE(configHome_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome_.path());
        ASSERT_TRUE(links_.ok()) << links_.error();
        links_.AddPeerAddress(0, LinkTopology::Host(0, 10));
        links_.AddPeerAddress(1, LinkTopology::Host(1, 10));
        links_.AddPeerAddress(1, "203.0.113.200");  // a gateway still on another network's address
        first_ = links_.StartSimulator(
            0, sim::Simulator::PlainGateways(1, LinkTopology::HostAddress(0, 10)));
        second_ = links_.StartSimulator(
            1, {sim::Simulator::PlainGateways(1, LinkTopology::HostAddress(1, 10)).front(),
                sim::Simulator::PlainGateways(1, 0xCB0071C8u).front()});
        ASSERT_TRUE(first_->WaitReady() && second_->WaitReady());
    }

    // Column texts of the rows, keyed by the gateway's address.
    static std::map<QString, QString> AdapterCells(const MainWindow& window) {
        std::map<QString, QString> cells;
        const QAbstractItemModel* list = window.deviceList()->model();
        for (int row = 0; row < list->rowCount(); ++row) {
            cells[list->data(list->index(row, 3)).toString()] =
                list->data(list->index(row, list->columnCount() - 1)).toString();
        }
        return cells;
    }

    QTemporaryDir configHome_;
    LinkTopology links_{2};
    std::unique_ptr<sim::Simulator> first_;
    std::unique_ptr<sim::Simulator> second_;
    AppState state_;
    QtUserInterface ui_{state_};
};

TEST_F(AdapterChoiceWindow, AllAdaptersListsEveryGatewayWithTheAdapterThatFoundIt) {
    MainWindow window(state_, ui_);
    QComboBox* choice = window.adapterChoice();
    ASSERT_EQ(choice->count(), 3);  // all adapters, then the two links
    EXPECT_EQ(choice->currentIndex(), 0);
    EXPECT_EQ(choice->itemText(0), "全部网卡");
    EXPECT_EQ(choice->itemText(2), "kvrlink1 (198.51.100.1)");
    EXPECT_EQ(window.deviceList()->model()->headerData(7, Qt::Horizontal).toString(), "网卡");

    window.OnSearch();
    const auto cells = AdapterCells(window);
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(cells.at("192.0.2.10"), "kvrlink0 192.0.2.1");
    EXPECT_EQ(cells.at("198.51.100.10"), "kvrlink1 198.51.100.1");
    EXPECT_EQ(cells.at("203.0.113.200"), "kvrlink1 198.51.100.1（不在该网卡网段）");
}

TEST_F(AdapterChoiceWindow, OneChosenAdapterIsSearchedAndRememberedForTheNextRun) {
    {
        MainWindow window(state_, ui_);
        QComboBox* choice = window.adapterChoice();
        const int second = choice->findData(QStringLiteral("kvrlink1"));
        ASSERT_GT(second, 0);
        choice->setCurrentIndex(second);
        emit choice->activated(second);  // as a user's pick
        window.OnSearch();
        const auto cells = AdapterCells(window);
        EXPECT_EQ(cells.size(), 2u);
        EXPECT_FALSE(cells.count("192.0.2.10"));
    }
    EXPECT_EQ(settings::LoadAdapterChoice(), "kvrlink1");
    MainWindow nextRun(state_, ui_);
    EXPECT_EQ(nextRun.adapterChoice()->currentData().toString(), "kvrlink1");

    // An adapter that has gone since is not searched for in vain: the
    // choice falls back to every adapter.
    settings::SaveAdapterChoice(QStringLiteral("gone0"));
    nextRun.OnSearch();
    EXPECT_EQ(nextRun.adapterChoice()->currentIndex(), 0);
    EXPECT_EQ(nextRun.deviceList()->model()->rowCount(), 3);
}

}  // namespace
}  // namespace kvr
