// The main window's two searches: the broadcast search with its progress
// window, and the search at one address.
#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

#include "app/user_settings.h"
#include "app/address_search_dialog.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "app/search_progress_dialog.h"
#include "protocol/discovery.h"
#include "protocol/search_adapters.h"
#include "res/text_ids.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

namespace kvr {

void MainWindow::RefreshAdapterChoice() {
    const QString remembered = settings::LoadAdapterChoice();
    adapterChoice_->clear();
    adapterChoice_->addItem(Tr(text::kAllAdapters), QString());
    for (const net::NetworkInterface& adapter :
         proto::SearchAdapters(net::ListNetworkInterfaces(), "")) {
        const QString name = QString::fromLocal8Bit(adapter.name.c_str());
        adapterChoice_->addItem(
            name + QStringLiteral(" (") + QString::fromLatin1(net::FormatAddress(adapter.address)) +
                QStringLiteral(")"),
            name);
    }
    const int index = adapterChoice_->findData(remembered);
    adapterChoice_->setCurrentIndex(index < 0 ? 0 : index);
}

void MainWindow::OnSearch() {
    state_.devices.clear();
    list_->setRowCount(0);
    searchButton_->setEnabled(false);
    RefreshAdapterChoice();

    proto::BroadcastSearchSettings settings;
    settings.destination = proto::BroadcastDestination();
    settings.adapter = adapterChoice_->currentData().toString().toLocal8Bit().toStdString();
    proto::BroadcastSearch search(settings);
    if (!search.Open()) {
        // The search port cannot be had (another program holds it): say so,
        // and end as any search ends.
        ShowKvrMessage(this, Tr(text::kDiscoveryPortBusy));
        searchButton_->setEnabled(true);
        ResetSelectionAfterSearch();
        return;
    }
    {
        SearchProgressDialog wait(search, this);
        QtUserInterface::ExecWindowModal(wait);
    }
    state_.devices = std::move(search.devices());
    if (!state_.devices.empty()) FillDeviceList();
    searchButton_->setEnabled(true);
    ResetSelectionAfterSearch();
}

void MainWindow::OnSearchAtIp() {
    AddressSearchDialog prompt(this);
    prompt.setWindowModality(Qt::WindowModal);  // the report windows stay usable
    if (prompt.exec() != QDialog::Accepted) return;
    const std::string address = prompt.address();

    searchAtAddressButton_->setEnabled(false);
    list_->setRowCount(0);
    DeviceList found;
    proto::AtAddressResult result = proto::AtAddressResult::kNoReply;
    ui_.RunBlocking([&] { result = proto::SearchAtAddress(address, found); },
                    // The search ends by itself within its bound of a few seconds.
                    StepNote{text::kSearchingAtNote, address, false});
    if (result == proto::AtAddressResult::kFound) {
        state_.devices = std::move(found);
        FillDeviceList();
    } else if (result == proto::AtAddressResult::kNoReply ||
               result == proto::AtAddressResult::kNotAReply) {
        ShowKvrMessage(this, Tr(text::kNoAnswerAt).arg(QString::fromStdString(address)));
    } else if (result == proto::AtAddressResult::kSocketError) {
        ShowKvrMessage(this, Tr(text::kDiscoveryPortBusy));
    }
    searchAtAddressButton_->setEnabled(true);
    ResetSelectionAfterSearch();
}

}  // namespace kvr
