#include "app/main_window.h"

#include <QComboBox>
#include <algorithm>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/about_dialog.h"
#include "app/interface_language.h"
#include "app/adapter_choice_setting.h"
#include "flow/device_selection.h"
#include "widgets/qt_text.h"
#include "app/qt_user_interface.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

struct ColumnSpec {
    TextId heading;
    int width;
};
constexpr ColumnSpec kColumns[] = {
    {text::kListNumber, 40},    {text::kListName, 75},      {text::kListModel, 75},
    {text::kListAddress, 95},   {text::kListMac, 115},      {text::kListFirmware, 60},
    {text::kListPassword, 60},  {text::kListAdapter, 270}};

}  // namespace

MainWindow::MainWindow(AppState& state, QtUserInterface& ui, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      state_(state),
      ui_(ui) {
    setWindowTitle(QStringLiteral("KVR-508"));
    setObjectName(QStringLiteral("MainWindow"));

    // The working configuration exists from the start, with its defaults.
    state_.EnsureConfiguration();
    state_.selectedDevice = -1;
    state_.selectedAddress.clear();

    list_ = new QTableWidget(0, static_cast<int>(std::size(kColumns)), this);
    list_->setObjectName(QStringLiteral("deviceList"));
    QStringList headings;
    for (const ColumnSpec& column : kColumns) headings << Tr(column.heading);
    list_->setHorizontalHeaderLabels(headings);
    // Each column at least as wide as its heading in the interface language.
    int listWidth = 0;
    for (int i = 0; i < list_->columnCount(); ++i) {
        const int headingWidth =
            list_->horizontalHeader()->fontMetrics().horizontalAdvance(headings[i]) + 14;
        list_->setColumnWidth(i, std::max(kColumns[i].width, headingWidth));
        list_->horizontalHeaderItem(i)->setTextAlignment(Qt::AlignCenter);
        listWidth += list_->columnWidth(i);
    }
    list_->verticalHeader()->setVisible(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->setSortingEnabled(false);
    list_->setWordWrap(false);
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { OnRowClicked(row); });
    connect(list_, &QTableWidget::cellDoubleClicked, this,
            [this](int, int) { OnUserConfiguration(); });

    // Top to bottom on the screen: search, configure, report, files, exit.
    const struct {
        QPushButton* MainWindow::*button;
        TextId text;
        void (MainWindow::*command)();
    } buttonSpecs[] = {
        {&MainWindow::searchButton_, text::kSearchDevices, &MainWindow::OnSearch},
        {&MainWindow::searchAtAddressButton_, text::kSearchAtIp, &MainWindow::OnSearchAtIp},
        {&MainWindow::userConfigurationButton_, text::kUserConfiguration,
         &MainWindow::OnUserConfiguration},
        {&MainWindow::backgroundConfigurationButton_, text::kBackgroundConfiguration,
         &MainWindow::OnBackgroundConfiguration},
        {&MainWindow::ipReportButton_, text::kIpReport, &MainWindow::OnIpReport},
        {&MainWindow::newButton_, text::kNew, &MainWindow::OnNew},
        {&MainWindow::openButton_, text::kOpen, &MainWindow::OnOpen},
        {&MainWindow::saveButton_, text::kSave, &MainWindow::OnSave},
        {&MainWindow::exitButton_, text::kExit, &MainWindow::reject},
    };
    auto* buttons = new QVBoxLayout;
    for (const auto& spec : buttonSpecs) {
        auto* button = new QPushButton(Tr(spec.text), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, spec.command);
        buttons->addWidget(button);
        this->*spec.button = button;
    }
    buttons->addStretch(1);
    searchButton_->setDefault(true);

    // The About entry lives in an application menu of its own.
    auto* menuBar = new QMenuBar(this);
    const std::string_view aboutUtf8 = StringResourceUtf8(text::kStrAboutMenu);
    const QString aboutText =
        QString::fromUtf8(aboutUtf8.data(), static_cast<qsizetype>(aboutUtf8.size()));
    if (!aboutText.isEmpty()) {
        QMenu* menu = menuBar->addMenu(QStringLiteral("KVR-508"));
        QAction* about = menu->addAction(aboutText);
        about->setObjectName(QStringLiteral("aboutAction"));
        connect(about, &QAction::triggered, this, &MainWindow::OnAbout);
    }
    AddLanguageMenu(*menuBar, this);

    // The adapter the broadcast search goes through, above the list.
    adapterChoice_ = new QComboBox(this);
    adapterChoice_->setObjectName(QStringLiteral("adapterChoice"));
    adapterChoice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(adapterChoice_, &QComboBox::activated, this,
            [this](int index) { SaveAdapterChoice(adapterChoice_->itemData(index).toString()); });
    auto* adapterLabel = new QLabel(Tr(text::kAdapterChoiceLabel), this);
    adapterLabel->setBuddy(adapterChoice_);
    auto* adapterRow = new QHBoxLayout;
    adapterRow->addWidget(adapterLabel);
    adapterRow->addWidget(adapterChoice_);
    adapterRow->addStretch(1);
    RefreshAdapterChoice();

    auto* layout = new QGridLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(adapterRow, 0, 0);
    layout->addWidget(list_, 1, 0);
    layout->addLayout(buttons, 0, 1, 2, 1);
    layout->setColumnStretch(0, 1);

    SetConfigurationButtonsEnabled(false);
    openButton_->setEnabled(true);
    resize(std::max(960, listWidth + 240), 380);
    ui_.SetParentWindow(this);
}

MainWindow::~MainWindow() { state_.ReleaseConfiguration(); }

void MainWindow::SetConfigurationButtonsEnabled(bool enabled) {
    userConfigurationButton_->setEnabled(enabled);
    backgroundConfigurationButton_->setEnabled(enabled);
    saveButton_->setEnabled(enabled);
}

void MainWindow::FillDeviceList() {
    list_->clearContents();
    list_->setRowCount(static_cast<int>(state_.devices.size()));
    int row = 0;
    for (const auto& device : state_.devices) {
        const std::string* texts[] = {&device->m_strNo,   &device->m_strName,
                                      &device->m_strModel, &device->m_strIP,
                                      &device->m_strMAC,  &device->m_strFirmware,
                                      &device->m_strUserPwd};
        for (int column = 0; column < 7; ++column) {
            auto* item = new QTableWidgetItem(FromGbk(*texts[column]));
            item->setTextAlignment(Qt::AlignCenter);
            list_->setItem(row, column, item);
        }
        // The adapter cell says when the gateway's address is outside the
        // adapter's subnet: reading it will fail until one of them changes.
        auto* adapter = new QTableWidgetItem(FromGbk(AdapterCellText(*device)));
        adapter->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (device->m_bOutsideAdapterSubnet) {
            adapter->setForeground(Qt::darkRed);
            adapter->setToolTip(adapter->text());
        }
        list_->setItem(row, 7, adapter);
        ++row;
    }
}

void MainWindow::ResetSelectionAfterSearch() {
    EndSearch(state_);
    SetConfigurationButtonsEnabled(false);
}

void MainWindow::OnRowClicked(int row) {
    switch (ClickDeviceRow(state_, row)) {
        case RowClick::kNothing:
            break;
        case RowClick::kUnsupported:
            SetConfigurationButtonsEnabled(false);
            break;
        case RowClick::kSelected:
            SetConfigurationButtonsEnabled(true);
            break;
    }
}

void MainWindow::OnAbout() {
    AboutDialog about(this);
    about.exec();
}

}  // namespace kvr
