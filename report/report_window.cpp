/*
 * Builds the report window and ties it to one ReportListener at a time. Begin reads the port edit,
 * replaces the listener, clears the model and starts the new listener. The listener's handler
 * emits rowsArrived on the listener thread, and the queued connection delivers each batch to
 * OnRowsArrived on the window's thread. A generation number stamped into each handler lets
 * OnRowsArrived drop batches from an earlier listener. Closing asks the listener to stop and keeps
 * the window alive, hidden, until its thread has ended.
 */
#include "report/report_window.h"

#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include "model/decimal_text.h"
#include "report/core/listener_port.h"
#include "report/report_table_model.h"
#include "res/text_ids.h"
#include "widgets/list_columns.h"
#include "widgets/user_column_widths.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"

// Lets the batch pointer travel through a queued signal.
Q_DECLARE_METATYPE(std::shared_ptr<const kvr::report::ReportBatch>)

namespace kvr {
namespace {

// How often a close that waits for the listener thread tries again.
constexpr auto kClosePoll = std::chrono::milliseconds(25);

}  // namespace

ReportWindow::ReportWindow(QWidget* parent) : ReportWindow(ReportWindowSettings{}, parent) {}

ReportWindow::ReportWindow(const ReportWindowSettings& settings, QWidget* parent)
    : QDialog(parent, Qt::Window) {
    // Registered before the queued connection below carries the type.
    qRegisterMetaType<std::shared_ptr<const report::ReportBatch>>();
    setObjectName(QStringLiteral("ReportWindow"));
    setWindowTitle(Tr(text::kReportWindowTitle));
    setModal(false);

    auto* portLabel = new QLabel(Tr(text::kListenerPortLabel), this);
    portEdit_ = new QLineEdit(this);
    portEdit_->setMaximumWidth(90);
    // Watched for focus loss, the moment the typed port is read.
    portEdit_->installEventFilter(this);
    portLabel->setBuddy(portEdit_);
    auto* rangeLabel = new QLabel(Tr(text::kListenerPortRange), this);

    beginButton_ = new QPushButton(Tr(text::kListenerBegin), this);
    beginButton_->setDefault(true);
    stopButton_ = new QPushButton(Tr(text::kListenerStop), this);
    // Only Begin answers Enter.
    stopButton_->setAutoDefault(false);

    model_ = new ReportTableModel(this);
    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("reportList"));
    list_->setModel(model_);
    list_->verticalHeader()->setVisible(false);
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Fixed row height taken from the font, plus a small margin.
    list_->verticalHeader()->setDefaultSectionSize(list_->fontMetrics().height() + 6);
    list_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    list_->horizontalHeader()->setHighlightSections(false);
    // The default widths also size the window: their sum plus 60.
    int tableWidth = 0;
    for (int column = 0; column < model_->columnCount(); ++column) {
        list_->setColumnWidth(column, ReportTableModel::ColumnWidth(column));
        tableWidth += ReportTableModel::ColumnWidth(column);
    }
    FitColumnsToContents(*list_);
    // The user's saved widths are applied after fitting, so they win over it.
    UserColumnWidths::Follow(*list_).Apply(settings.columnWidths);
    ShowClippedTextsInToolTips(*list_);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setShowGrid(true);
    list_->setSortingEnabled(false);
    list_->setWordWrap(false);

    limitNote_ = new QLabel(this);
    limitNote_->setObjectName(QStringLiteral("reportLimitNote"));
    limitNote_->setWordWrap(true);
    limitNote_->hide();

    auto* controls = new QGridLayout;
    controls->addWidget(portLabel, 0, 0);
    controls->addWidget(portEdit_, 0, 1);
    controls->addWidget(rangeLabel, 1, 1);
    controls->addWidget(beginButton_, 0, 3);
    controls->addWidget(stopButton_, 0, 4);
    controls->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(list_, 1);
    layout->addWidget(limitNote_);
    resize(tableWidth + 60, 420);

    connect(beginButton_, &QPushButton::clicked, this, &ReportWindow::OnBegin);
    connect(stopButton_, &QPushButton::clicked, this, &ReportWindow::OnStop);
    // Queued, so the slot runs on the window's thread although the signal is emitted on the
    // listener thread.
    connect(this, &ReportWindow::rowsArrived, this, &ReportWindow::OnRowsArrived,
            Qt::QueuedConnection);

    // A settings port of 0 or 70000 starts the window on the default port.
    const bool portValid = settings.listenerPort >= 1 && settings.listenerPort <= 65535;
    listenerPort_ = portValid ? settings.listenerPort : report::kDefaultListenerPort;
    // Until a Begin succeeds, settings() hands back the port the window started with.
    lastListenedPort_ = listenerPort_;
    portEdit_->setText(QString::number(listenerPort_));
    SetListening(false);
}

ReportWindowSettings ReportWindow::settings() const {
    const UserColumnWidths* widths = UserColumnWidths::Of(*list_);
    return {lastListenedPort_, widths ? widths->Widths() : QList<int>{}};
}

// Destroying the listener stops and joins its thread before any member goes.
ReportWindow::~ReportWindow() { listener_.reset(); }

// The stop button is enabled exactly while the window counts itself as listening.
bool ReportWindow::listening() const { return stopButton_->isEnabled(); }

std::optional<std::uint16_t> ReportWindow::boundPort() const {
    return listener_ ? listener_->localPort() : std::nullopt;
}

void ReportWindow::SetListening(bool listening) {
    portEdit_->setEnabled(!listening);
    beginButton_->setEnabled(!listening);
    stopButton_->setEnabled(listening);
}

// Any text is accepted here; BindPortOf later keeps its low 16 bits.
void ReportWindow::ReadPortEdit() { listenerPort_ = AtoiValue(portEdit_->text().toStdString()); }

bool ReportWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == portEdit_ && event->type() == QEvent::FocusOut) ReadPortEdit();
    return QDialog::eventFilter(watched, event);
}

void ReportWindow::OnBegin() {
    // Begin is the default button, so Enter in the port edit presses it
    // without the edit losing the focus: read the edit here as well.
    ReadPortEdit();
    listener_.reset();  // the previous thread has ended before the table is cleared
    // Every batch from this listener carries this number.
    const int generation = ++generation_;
    model_->Clear();
    limitNote_->hide();
    SetListening(true);
    listener_ = std::make_unique<report::ReportListener>(
        [this, generation](report::ReportBatch&& batch) {
            emit rowsArrived(generation,
                             std::make_shared<const report::ReportBatch>(std::move(batch)));
        });
    // A socket that cannot be made or bound returns the window to idle, and
    // says so.
    const std::uint16_t port = report::BindPortOf(listenerPort_);
    // On failure the listener stays allocated but idle, and boundPort() gives nullopt because
    // Start cleared the port first.
    if (!listener_->Start(port)) {
        SetListening(false);
        ShowKvrMessage(this, Tr(text::kListenPortBusy).arg(port));
        return;
    }
    // A port the system chose (0) is not one to offer again.
    if (port != 0) {
        lastListenedPort_ = port;
        emit settingsChanged(settings());
    }
}

void ReportWindow::OnStop() {
    // Returns at once; the thread ends within one receive time-out, and the listener object stays
    // until the next Begin or until the window goes.
    if (listener_) listener_->RequestStop();
    SetListening(false);
}

void ReportWindow::OnRowsArrived(int generation,
                                 std::shared_ptr<const report::ReportBatch> batch) {
    // Batches from a replaced listener carry an old generation and are dropped, even when they
    // were queued before the new Begin.
    if (generation != generation_ || !batch) return;
    const int rowsBefore = model_->rowCount();
    model_->ApplyBatch(*batch);
    // Columns follow their contents; only new rows can widen them much, and
    // fitting measures at most a thousand rows.
    if (model_->rowCount() != rowsBefore || rowsBefore < 64) FitColumnsToContents(*list_);
    // dropped counts since Start, so once shown the note stays and is updated by later batches;
    // the next Begin hides it.
    if (batch->dropped > 0) {
        limitNote_->setText(Tr(text::kReportTableFull)
                                .arg(batch->tableSize)
                                .arg(static_cast<qulonglong>(batch->dropped)));
        limitNote_->show();
    }
}

// Escape goes through close, so the stop and the settings hand-back in closeEvent apply there too.
void ReportWindow::reject() { close(); }

void ReportWindow::closeEvent(QCloseEvent* event) {
    if (listener_) listener_->RequestStop();
    SetListening(false);
    // While the thread runs the close is put off, since the handler's captured this must outlive
    // it.
    if (listener_ && listener_->running()) {
        // Hide at once, but let the window be freed only after its thread
        // has ended (within one receive time-out).
        hide();
        event->ignore();
        // Each retry calls close again, which comes back here until running() turns false.
        QTimer::singleShot(kClosePoll, this, &ReportWindow::close);
        return;
    }
    // Emitted only when the close is accepted, once per close.
    emit settingsChanged(settings());
    event->accept();
}

}  // namespace kvr
