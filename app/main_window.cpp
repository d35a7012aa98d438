#include "app/main_window.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/about_dialog.h"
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
constexpr ColumnSpec kColumns[] = {{4001, 40}, {4002, 75}, {4003, 75}, {4004, 95},
                                   {4005, 115}, {4006, 60}, {4007, 60}};

struct ButtonSpec {
    int controlId;
    TextId text;
};
// Top to bottom on the screen: search, configure, report, files, exit.
constexpr ButtonSpec kButtons[] = {
    {1085, text::kSearchDevices}, {1020, text::kSearchAtIp},
    {1087, text::kUserConfiguration}, {1021, text::kBackgroundConfiguration},
    {1024, text::kIpReport}, {1174, text::kNew},
    {1006, text::kOpen}, {1108, text::kSave},
    {2, text::kExit}};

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
    list_->setObjectName(ControlName(1000));
    QStringList headings;
    for (const ColumnSpec& column : kColumns) headings << Tr(column.heading);
    list_->setHorizontalHeaderLabels(headings);
    for (int i = 0; i < list_->columnCount(); ++i) {
        list_->setColumnWidth(i, kColumns[i].width);
        list_->horizontalHeaderItem(i)->setTextAlignment(Qt::AlignCenter);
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

    auto* buttons = new QVBoxLayout;
    for (const ButtonSpec& entry : kButtons) {
        auto* b = new QPushButton(Tr(entry.text), this);
        b->setObjectName(ControlName(entry.controlId));
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    button(1085)->setDefault(true);
    connect(button(1085), &QPushButton::clicked, this, &MainWindow::OnSearch);
    connect(button(1020), &QPushButton::clicked, this, &MainWindow::OnSearchAtIp);
    connect(button(1087), &QPushButton::clicked, this, &MainWindow::OnUserConfiguration);
    connect(button(1021), &QPushButton::clicked, this, &MainWindow::OnBackgroundConfiguration);
    connect(button(1024), &QPushButton::clicked, this, &MainWindow::OnIpReport);
    connect(button(1006), &QPushButton::clicked, this, &MainWindow::OnOpen);
    connect(button(1108), &QPushButton::clicked, this, &MainWindow::OnSave);
    connect(button(2), &QPushButton::clicked, this, &QDialog::reject);
    connect(button(1174), &QPushButton::clicked, this, &MainWindow::OnNew);

    // The platform's stand-in for the window's system menu: an application
    // menu with the About entry.
    auto* menuBar = new QMenuBar(this);
    const QString aboutText = QString::fromUtf8(StringResourceUtf8(text::kStrAboutMenu).data());
    if (!aboutText.isEmpty()) {
        QMenu* menu = menuBar->addMenu(QStringLiteral("KVR-508"));
        QAction* about = menu->addAction(aboutText);
        about->setObjectName(QStringLiteral("aboutAction"));
        connect(about, &QAction::triggered, this, &MainWindow::OnAbout);
    }

    auto* layout = new QGridLayout(this);
    layout->setMenuBar(menuBar);
    layout->addWidget(list_, 0, 0);
    layout->addLayout(buttons, 0, 1);
    layout->setColumnStretch(0, 1);

    SetConfigurationButtonsEnabled(false);
    button(1006)->setEnabled(true);
    resize(680, 360);
    ui_.SetParentWindow(this);
}

MainWindow::~MainWindow() { state_.ReleaseConfiguration(); }

QPushButton* MainWindow::button(int controlId) const {
    return findChild<QPushButton*>(ControlName(controlId));
}

void MainWindow::SetConfigurationButtonsEnabled(bool enabled) {
    button(1087)->setEnabled(enabled);
    button(1021)->setEnabled(enabled);
    button(1108)->setEnabled(enabled);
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
