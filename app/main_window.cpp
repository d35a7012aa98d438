/*
 * Builds the main window: a device list fed from the shared state's devices, a column of command
 * buttons made from one table, an application menu, a language menu and an adapter choice above
 * the list. The buttons hand the gateway of the highlighted row to the flows, and the selection
 * alone decides whether the configuration and save buttons are on. The user interface object dims
 * every button through SetBusy while a blocking step runs. Window placement and column widths are
 * restored after the default size is set, and saved again when the window closes.
 */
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
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

#include "app/about_dialog.h"
#include "app/device_list_model.h"
#include "app/diagnostic_log.h"
#include "app/interface_language.h"
#include "app/user_settings.h"
#include "flow/file_flows.h"
#include "flow/gateway_flows.h"
#include "widgets/list_columns.h"
#include "widgets/user_column_widths.h"
#include "widgets/qt_text.h"
#include "app/qt_user_interface.h"
#include "res/text_ids.h"

namespace kvr {
MainWindow::MainWindow(AppState& state, QtUserInterface& ui, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      state_(state),
      ui_(ui) {
    setWindowTitle(QStringLiteral("KVR-508"));
    setObjectName(QStringLiteral("MainWindow"));

    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("deviceList"));
    model_ = new DeviceListModel(list_);
    list_->setModel(model_);
    FitColumnsToContents(*list_);
    // The summed widths of the fitted columns set the default window width below: with columns
    // summing to 800 pixels the window starts 1040 wide, and with 600 it starts at the 960
    // minimum.
    int listWidth = 0;
    for (int i = 0; i < model_->columnCount(); ++i) listWidth += list_->columnWidth(i);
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
    connect(list_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { OnRowDoubleClicked(index.row()); });
    // The buttons act on what is visibly selected, and follow the selection
    // alone: a click, Ctrl and a click, the arrow keys, or a click below the
    // rows that clears the highlight.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &MainWindow::OnSelectionChanged);

    // Top to bottom on the screen: search, configure, report, files, exit.
    const struct {
        // A pointer to the member that receives the button, so the loop below fills each named
        // field from its row.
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
        // No button becomes the default merely by taking focus, so Enter keeps going to the search
        // button set below.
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
    // An empty resource text leaves the menu without an About entry.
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
        // Updates the shared flag for this run and saves it, and main loads the saved value into
        // the state at the next start.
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
                // Saves the item data: an empty string for all adapters, else the adapter's name,
                // which RefreshAdapterChoice looks up again.
                settings::SaveAdapterChoice(adapterChoice_->itemData(index).toString());
            });
    auto* adapterLabel = new QLabel(Tr(text::kAdapterChoiceLabel), this);
    adapterLabel->setBuddy(adapterChoice_);
    auto* adapterRow = new QHBoxLayout;
    adapterRow->addWidget(adapterLabel);
    adapterRow->addWidget(adapterChoice_);
    adapterRow->addStretch(1);
    // Filled now so the choice shows the remembered adapter before the first search.
    RefreshAdapterChoice();

    busyNote_ = new QLabel(this);
    busyNote_->setObjectName(QStringLiteral("busyNote"));

    auto* layout = new QGridLayout(this);
    layout->setMenuBar(menuBar);
    // Row 0 holds the adapter choice and row 1 the list; the buttons span both rows in column 1,
    // and the busy note runs across both columns in row 2; only column 0 stretches.
    layout->addLayout(adapterRow, 0, 0);
    layout->addWidget(list_, 1, 0);
    layout->addLayout(buttons, 0, 1, 2, 1);
    layout->addWidget(busyNote_, 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);

    // Nothing is selected yet, so the configuration and save buttons start off; open does not
    // depend on the selection.
    SetConfigurationButtonsEnabled(false);
    openButton_->setEnabled(true);
    resize(std::max(960, listWidth + 240), 380);
    // Runs after the default resize so a remembered geometry replaces it.
    RestoreRememberedLayout();
    ui_.SetParentWindow(this);
    // Lets blocking steps dim this window; the destructor removes the callback so it never runs on
    // a destroyed window.
    ui_.SetBusyIndicator([this](const QString& note) { SetBusy(note); });
}

void MainWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FitColumnsToContents(*list_);
}

void MainWindow::RestoreRememberedLayout() {
    // Column widths are applied first; the placement is applied only when one was saved.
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
    // An invalid geometry saves nothing, leaving the previous placement in the settings.
    if (geometry.isValid()) settings::SaveMainWindowPlacement({geometry, maximized});
    // Widths are saved only when UserColumnWidths::Of finds widths for the list.
    if (const UserColumnWidths* widths = UserColumnWidths::Of(*list_)) {
        settings::SaveColumnWidths(settings::List::kDeviceList, widths->Widths());
    }
}

void MainWindow::done(int result) {
    // Remembered before the base class closes the window, whatever the result, so Exit and the
    // close box both save.
    RememberLayout();
    QDialog::done(result);
}

MainWindow::~MainWindow() {
    ui_.SetBusyIndicator(nullptr);
}

void MainWindow::SetConfigurationButtonsEnabled(bool enabled) {
    userConfigurationButton_->setEnabled(enabled);
    backgroundConfigurationButton_->setEnabled(enabled);
    saveButton_->setEnabled(enabled);
}

void MainWindow::FillDeviceList() {
    model_->SetDevices(state_.devices);
    FitColumnsToContents(*list_);
}

void MainWindow::ResetSelectionAfterSearch() {
    list_->clearSelection();
    SetConfigurationButtonsEnabled(false);
}

int MainWindow::SelectedRow() const {
    // Single selection mode allows at most one selected row, so the first is the only one.
    const QModelIndexList rows = list_->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

std::optional<GatewayTarget> MainWindow::SelectedTarget() const {
    // SelectableTarget decides from the shared device list whether that row, or -1, yields a
    // gateway.
    return SelectableTarget(state_.devices, SelectedRow());
}

void MainWindow::OnSelectionChanged() {
    // The buttons act on what is visibly selected: nothing highlighted,
    // nothing to act on.
    SetConfigurationButtonsEnabled(SelectedTarget().has_value());
}

void MainWindow::OnRowDoubleClicked(int row) {
    // Only the row under the pointer: a row that cannot be configured does
    // nothing, whatever was selected before.
    const std::optional<GatewayTarget> target = SelectableTarget(state_.devices, row);
    // The buttons are set from the clicked row even when it cannot be configured.
    SetConfigurationButtonsEnabled(target.has_value());
    if (target) EditGatewayConfiguration(state_, ui_, *target, ConfigurationMode::kUser);
}

void MainWindow::SetBusy(const QString& note) {
    busyNote_->setText(note);
    const bool busy = !note.isEmpty();
    if (busy) {
        // Takes a snapshot of each direct child button's enabled state before disabling it, so the
        // idle pass can restore exactly what was on; the menu entries and the adapter choice are
        // not touched.
        idleButtonStates_.clear();
        for (QPushButton* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            idleButtonStates_.emplace_back(button, button->isEnabled());
            button->setEnabled(false);
        }
        list_->setEnabled(false);
        return;
    }
    for (const auto& [button, enabled] : idleButtonStates_) {
        // QPointer turns null if a button was deleted while busy, and such an entry is skipped.
        if (button) button->setEnabled(enabled);
    }
    idleButtonStates_.clear();
    list_->setEnabled(true);
}

void MainWindow::OnAbout() {
    AboutDialog about(this);
    // Shown window-modal over the main window, since the dialog has a parent.
    QtUserInterface::ExecWindowModal(about);
}

// The configuration commands: "用户参数配置" (and a double click on a row)
// opens the user configuration of the highlighted gateway, "后台参数配置" its
// background configuration.
void MainWindow::OnUserConfiguration() {
    // Nothing happens when no configurable row is highlighted; the button is normally off then.
    if (const std::optional<GatewayTarget> target = SelectedTarget()) {
        EditGatewayConfiguration(state_, ui_, *target, ConfigurationMode::kUser);
    }
}

void MainWindow::OnBackgroundConfiguration() {
    if (const std::optional<GatewayTarget> target = SelectedTarget()) {
        EditGatewayConfiguration(state_, ui_, *target, ConfigurationMode::kBackground);
    }
}

// The file commands, each with the highlighted gateway (flow/file_flows).
void MainWindow::OnNew() { CreateNewConfiguration(state_, ui_, SelectedTarget()); }

// Open and Save get the target as an optional, so they also run with nothing highlighted, and the
// flows decide what that means.
void MainWindow::OnOpen() { OpenFileForEditing(state_, ui_, SelectedTarget()); }

void MainWindow::OnSave() { SaveGatewayConfiguration(state_, ui_, SelectedTarget()); }

}  // namespace kvr
