#pragma once
// ReportWindow: the modeless IP address report window. The user picks a
// local UDP port and starts listening; the window's own listener receives the
// gateways' reports on its thread and hands the changed rows over in batches
// through a queued signal, so only the user-interface thread touches widgets.
// Every window has its own listener, table, port and stop request.

#include <QDialog>
#include <QList>
#include <cstdint>
#include <memory>
#include <optional>

#include "report/core/listener_port.h"
#include "report/core/report_listener.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace kvr {

class ReportTableModel;

// What a report window starts with and hands back to be remembered: the port
// it last listened on and the widths the user gave the table's columns (per
// column, 0 for a column that fits its contents).
struct ReportWindowSettings {
    int listenerPort = report::kDefaultListenerPort;
    QList<int> columnWidths;
};

class ReportWindow : public QDialog {
    Q_OBJECT
public:
    explicit ReportWindow(QWidget* parent = nullptr);
    // Starts on |settings| (a port outside 1-65535 gives the default one).
    explicit ReportWindow(const ReportWindowSettings& settings, QWidget* parent = nullptr);
    // Stops the listener and waits for its thread (at most one receive
    // time-out), so no report reaches a freed window.
    ~ReportWindow() override;

    int listenerPort() const { return listenerPort_; }
    bool listening() const;
    // The port the listener bound at the last Begin, when the bind succeeded.
    std::optional<std::uint16_t> boundPort() const;
    ReportTableModel* model() const { return model_; }
    QTableView* reportList() const { return list_; }
    QLineEdit* portEdit() const { return portEdit_; }
    QPushButton* beginButton() const { return beginButton_; }
    QPushButton* stopButton() const { return stopButton_; }
    // Says that the table is full and reports of new gateways are ignored.
    QLabel* limitNote() const { return limitNote_; }
    // The port last listened on (else the one it started with) and the
    // column widths as they are now.
    ReportWindowSettings settings() const;

public slots:
    void OnBegin();
    void OnStop();
    void reject() override;

signals:
    // Emitted when listening has started on a port and when the window
    // closes, for the caller to remember.
    void settingsChanged(const kvr::ReportWindowSettings& settings);
    // Emitted on the listener thread; delivered queued to the window.
    void rowsArrived(int generation, std::shared_ptr<const kvr::report::ReportBatch> batch);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private slots:
    void OnRowsArrived(int generation, std::shared_ptr<const kvr::report::ReportBatch> batch);

private:
    void SetListening(bool listening);
    void ReadPortEdit();

    QTableView* list_ = nullptr;
    ReportTableModel* model_ = nullptr;
    QLineEdit* portEdit_ = nullptr;
    QPushButton* beginButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    QLabel* limitNote_ = nullptr;

    int listenerPort_ = 0;
    int lastListenedPort_ = 0;
    int generation_ = 0;  // batches of an earlier Begin are ignored
    std::unique_ptr<report::ReportListener> listener_;
};

}  // namespace kvr
