#include "app/main_window.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/about_dialog.h"
#include "app/diagnostic_log.h"
#include "app/interface_language.h"
#include "app/user_settings.h"
#include "flow/device_selection.h"
#include "model/gateway_record_text.h"
#include "widgets/list_columns.h"
#include "widgets/user_column_widths.h"
#include "widgets/qt_text.h"
#include "app/qt_user_interface.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

constexpr auto& kColumns = text::kDeviceListHeadings;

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
    for (const TextId heading : kColumns) headings << Tr(heading);
    list_->setHorizontalHeaderLabels(headings);
    for (int i = 0; i < list_->columnCount(); ++i) {
        list_->horizontalHeaderItem(i)->setTextAlignment(Qt::AlignCenter);
    }
    FitColumnsToContents(*list_);
    int listWidth = 0;
    for (int i = 0; i < list_->columnCount(); ++i) listWidth += list_->columnWidth(i);
    ShowClippedTextsInToolTips(*list_);
    list_->verticalHeader()->setVisible(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->setSortingEnabled(false);
    list_->setWordWrap(false);
    // Tab leaves the list for the buttons instead of walking its cells.
    list_->setTabKeyNavigation(false);
    connect(list_, &QTableWidget::cellClicked, this, [this](int row, int) { OnRowClicked(row); });
    connect(list_, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { OnRowDoubleClicked(row); });
    // The buttons act on what is visibly selected: a click, the arrow keys,
    // or a click below the rows that clears the highlight.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::OnSelectionChanged);

    // Top to bottom on the screen: search, configure, report, files, exit.
    const struct {
        QPushButton* MainWindow::*button;
        TextId text;
        void (MainWindow::*command)();
    } buttonTable[] = {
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
    for (const auto& entry : buttonTable) {
        auto* button = new QPushButton(Tr(entry.text), this);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, entry.command);
        buttons->addWidget(button);
        this->*entry.button = button;
    }
    buttons->addStretch(1);
    searchButton_->setDefault(true);

    // The About entry and the diagnostic log live in an application menu of
    // their own.
    auto* menuBar = new QMenuBar(this);
    const QString aboutText = FromUtf8(StringResourceUtf8(text::kStrAboutMenu));
    QMenu* menu = menuBar->addMenu(QStringLiteral("KVR-508"));
    if (!aboutText.isEmpty()) {
        QAction* about = menu->addAction(aboutText);
        about->setObjectName(QStringLiteral("aboutAction"));
        connect(about, &QAction::triggered, this, &MainWindow::OnAbout);
    }
    AddDiagnosticLogAction(*menu, state_, this);
    // Whether "下载" first shows what it changes; the preview dialog's own box
    // may have turned it off since the menu was last open.
    previewAction_ = menu->addAction(Tr(text::kPreviewSetting));
    previewAction_->setObjectName(QStringLiteral("previewAction"));
    previewAction_->setCheckable(true);
    previewAction_->setChecked(state_.previewBeforeWrite);
    connect(menu, &QMenu::aboutToShow, this,
            [this] { previewAction_->setChecked(state_.previewBeforeWrite); });
    connect(previewAction_, &QAction::triggered, this, [this](bool checked) {
        state_.previewBeforeWrite = checked;
        settings::SavePreviewBeforeWrite(checked);
    });
    AddLanguageMenu(*menuBar, this);

    // The adapter the broadcast search goes through, above the list.
    adapterChoice_ = new QComboBox(this);
    adapterChoice_->setObjectName(QStringLiteral("adapterChoice"));
    adapterChoice_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(adapterChoice_, &QComboBox::activated, this,
            [this](int index) {
                settings::SaveAdapterChoice(adapterChoice_->itemData(index).toString());
            });
    auto* adapterLabel = new QLabel(Tr(text::kAdapterChoiceLabel), this);
    adapterLabel->setBuddy(adapterChoice_);
    auto* adapterRow = new QHBoxLayout;
    adapterRow->addWidget(adapterLabel);
    adapterRow->addWidget(adapterChoice_);
    adapterRow->addStretch(1);
    RefreshAdapterChoice();

    busyNote_ = new QLabel(this);
    busyNote_->setObjectName(QStringLiteral("busyNote"));

    auto* layout = new QGridLayout(this);
    layout->setMenuBar(menuBar);
    layout->addLayout(adapterRow, 0, 0);
    layout->addWidget(list_, 1, 0);
    layout->addLayout(buttons, 0, 1, 2, 1);
    layout->addWidget(busyNote_, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    SetConfigurationButtonsEnabled(false);
    openButton_->setEnabled(true);
    resize(std::max(960, listWidth + 240), 380);
    RestoreRememberedLayout();
    ui_.SetParentWindow(this);
    ui_.SetBusyIndicator([this](const QString& note) { SetBusy(note); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitColumnsToContents(*list_);
}

void MainWindow::RestoreRememberedLayout() {
    UserColumnWidths::Follow(*list_).Apply(settings::LoadColumnWidths(settings::List::kDeviceList));
    if (const auto placement = settings::LoadMainWindowPlacement()) {
        setGeometry(placement->geometry);
        if (placement->maximized) setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void MainWindow::RememberLayout() const {
    const bool maximized = isMaximized();
    // A maximized or minimized window is remembered with its normal size.
    const QRect geometry = maximized || isMinimized() ? normalGeometry() : this->geometry();
    if (geometry.isValid()) settings::SaveMainWindowPlacement({geometry, maximized});
    if (const UserColumnWidths* widths = UserColumnWidths::Of(*list_)) {
        settings::SaveColumnWidths(settings::List::kDeviceList, widths->Widths());
    }
}

void MainWindow::done(int result) {
    RememberLayout();
    QDialog::done(result);
}

MainWindow::~MainWindow() {
    ui_.SetBusyIndicator(nullptr);
    state_.ReleaseConfiguration();
}

void MainWindow::SetConfigurationButtonsEnabled(bool enabled) {
    userConfigurationButton_->setEnabled(enabled);
    backgroundConfigurationButton_->setEnabled(enabled);
    saveButton_->setEnabled(enabled);
}

void MainWindow::FillDeviceList() {
    list_->clearContents();
    list_->setRowCount(static_cast<int>(state_.devices.size()));
    int row = 0;
    for (const GatewayRecord& device : state_.devices) {
        const auto texts = DeviceRowTexts(device);
        for (int column = 0; column < static_cast<int>(texts.size()); ++column) {
            auto* item = new QTableWidgetItem(FromGbk(texts[static_cast<std::size_t>(column)]));
            item->setTextAlignment(Qt::AlignCenter);
            list_->setItem(row, column, item);
        }
        // The adapter cell says when the gateway's address is outside the
        // adapter's subnet: reading it will fail until one of them changes.
        auto* adapter = new QTableWidgetItem(FromGbk(AdapterCellText(device)));
        adapter->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        if (device.outsideAdapterSubnet) {
            adapter->setForeground(Qt::darkRed);
            adapter->setToolTip(adapter->text());
        }
        list_->setItem(row, 7, adapter);
        ++row;
    }
    FitColumnsToContents(*list_);
}

void MainWindow::ResetSelectionAfterSearch() {
    list_->clearSelection();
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

int MainWindow::SelectedRow() const {
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void MainWindow::OnSelectionChanged() {
    const int row = SelectedRow();
    if (row < 0) {
        // Nothing highlighted: nothing for the buttons to act on.
        DeselectDevice(state_);
        SetConfigurationButtonsEnabled(false);
        return;
    }
    OnRowClicked(row);
}

void MainWindow::OnRowDoubleClicked(int row) {
    // Only the row under the pointer: a row that cannot be configured does
    // nothing, whatever was selected before.
    if (ClickDeviceRow(state_, row) != RowClick::kSelected) {
        SetConfigurationButtonsEnabled(false);
        return;
    }
    SetConfigurationButtonsEnabled(true);
    OnUserConfiguration();
}

void MainWindow::SetBusy(const QString& note) {
    busyNote_->setText(note);
    const bool busy = !note.isEmpty();
    if (busy) {
        idleButtonStates_.clear();
        for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            idleButtonStates_.emplace_back(button, button->isEnabled());
            button->setEnabled(false);
        }
        list_->setEnabled(false);
        return;
    }
    for (const auto& [button, enabled] : idleButtonStates_) {
        if (button) button->setEnabled(enabled);
    }
    idleButtonStates_.clear();
    list_->setEnabled(true);
}

void MainWindow::OnAbout() {
    AboutDialog about(this);
    QtUserInterface::ExecWindowModal(about);
}

}  // namespace kvr
