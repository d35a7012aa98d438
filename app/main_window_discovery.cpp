// The main window's two searches (flow/discovery_flows) and the adapter
// choice above the list.
#include <QComboBox>
#include <QPushButton>

#include "app/device_list_model.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "app/user_settings.h"
#include "flow/discovery_flows.h"
#include "protocol/search_adapters.h"
#include "res/text_ids.h"
#include "widgets/qt_text.h"

namespace kvr {

void MainWindow::RefreshAdapterChoice() {
    // Read first so the rebuilt list can reselect it.
    const QString remembered = settings::LoadAdapterChoice();
    adapterChoice_->clear();
    // Empty item data marks all adapters, and that empty name is what OnSearch then passes to the
    // search.
    adapterChoice_->addItem(Tr(text::kAllAdapters), QString());
    for (const net::NetworkInterface& adapter :
         proto::SearchAdapters(net::ListNetworkInterfaces(), "")) {
        const QString name = QString::fromLocal8Bit(adapter.name.c_str());
        adapterChoice_->addItem(
            name + QStringLiteral(" (") + QString::fromLatin1(net::FormatAddress(adapter.address)) +
                QStringLiteral(")"),
            name);
    }
    // When the remembered adapter is no longer listed, findData gives -1 and the choice falls back
    // to all adapters at index 0; the settings keep the old name.
    const int index = adapterChoice_->findData(remembered);
    adapterChoice_->setCurrentIndex(index < 0 ? 0 : index);
}

void MainWindow::OnSearch() {
    model_->Clear();
    // The search button stays off for the whole search, and the adapter list is refreshed first so
    // the search goes through the adapters present now.
    searchButton_->setEnabled(false);
    RefreshAdapterChoice();
    const std::string adapter =
        adapterChoice_->currentData().toString().toLocal8Bit().toStdString();
    if (SearchAllGateways(state_, ui_, adapter) == SearchResult::kFound) FillDeviceList();
    searchButton_->setEnabled(true);
    ResetSelectionAfterSearch();
}

void MainWindow::OnSearchAtIp() {
    searchAtAddressButton_->setEnabled(false);
    const SearchResult result = SearchGatewayAtAddress(state_, ui_);
    // A cancelled prompt keeps the previous list and selection; any other result replaces the
    // list, which stays empty when nothing was found.
    if (result != SearchResult::kCancelled) {
        model_->Clear();
        if (result == SearchResult::kFound) FillDeviceList();
        ResetSelectionAfterSearch();
    }
    searchAtAddressButton_->setEnabled(true);
}

}  // namespace kvr
