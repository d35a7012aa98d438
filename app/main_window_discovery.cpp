// The main window's two searches: the broadcast search with its progress
// window, and the search at one address.
#include <QPushButton>
#include <QTableWidget>
#include <cstdlib>

#include "app/address_search_dialog.h"
#include "model/dotted_address.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "app/search_progress_dialog.h"
#include "protocol/discovery.h"

namespace kvr {
namespace {

// Where the broadcast search sends its requests: the limited broadcast,
// except when the demo runs without a private network namespace and names a
// loopback broadcast address (such as 127.255.255.255) in KVR_DEMO_BROADCAST.
// Only loopback addresses are taken, so nothing can be aimed off the machine.
net::Endpoint BroadcastDestination() {
    net::Endpoint destination{net::kBroadcastAddress, proto::DEVICE_PORT};
    if (const char* demo = std::getenv("KVR_DEMO_BROADCAST")) {
        const auto address = ParseDottedAddress(demo);
        if (address && (*address >> 24) == 127) destination.address = *address;
    }
    return destination;
}

}  // namespace

void MainWindow::OnSearch() {
    state_.devices.clear();
    list_->setRowCount(0);
    searchButton_->setEnabled(false);

    proto::BroadcastSearchSettings settings;
    settings.destination = BroadcastDestination();
    proto::BroadcastSearch search(settings);
    if (!search.Open()) {
        searchButton_->setEnabled(true);
        return;
    }
    {
        SearchProgressDialog wait(search, this);
        wait.exec();
    }
    state_.devices = std::move(search.devices());
    if (!state_.devices.empty()) FillDeviceList();
    searchButton_->setEnabled(true);
    ResetSelectionAfterSearch();
}

void MainWindow::OnSearchAtIp() {
    AddressSearchDialog prompt(this);
    if (prompt.exec() != QDialog::Accepted) return;
    state_.selectedAddress = prompt.address();

    searchAtAddressButton_->setEnabled(false);
    list_->setRowCount(0);
    DeviceList found;
    proto::AtAddressResult result = proto::AtAddressResult::kNoReply;
    const std::string address = state_.selectedAddress;
    ui_.RunBlocking([&] { result = proto::SearchAtAddress(address, found); });
    if (result == proto::AtAddressResult::kFound) {
        state_.devices = std::move(found);
        FillDeviceList();
    }
    searchAtAddressButton_->setEnabled(true);
    ResetSelectionAfterSearch();
}

}  // namespace kvr
