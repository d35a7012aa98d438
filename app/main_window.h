#pragma once
// MainWindow: the main window. It shows the device list and starts every
// other action from its buttons, handing the flows the gateway the list
// highlights; what outlives one task lives in AppState. The searches and the
// report window are defined beside their subsystem: main_window_discovery.cpp
// and main_window_report.cpp.

#include <QDialog>
#include <QPointer>
#include <optional>
#include <utility>
#include <vector>

#include "flow/app_state.h"
#include "flow/gateway_target.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kvr {

class DeviceListModel;
class QtUserInterface;

class MainWindow : public QDialog {
    Q_OBJECT
public:
    MainWindow(AppState& state, QtUserInterface& ui, QWidget* parent = nullptr);
    ~MainWindow() override;

    QTableView* deviceList() const { return list_; }
    DeviceListModel* deviceListModel() const { return model_; }
    // "all adapters" (item data empty) or one adapter (item data its name).
    QComboBox* adapterChoice() const { return adapterChoice_; }
    QPushButton* searchButton() const { return searchButton_; }
    QPushButton* searchAtAddressButton() const { return searchAtAddressButton_; }
    QPushButton* userConfigurationButton() const { return userConfigurationButton_; }
    QPushButton* backgroundConfigurationButton() const { return backgroundConfigurationButton_; }
    QPushButton* ipReportButton() const { return ipReportButton_; }
    QPushButton* newButton() const { return newButton_; }
    QPushButton* openButton() const { return openButton_; }
    QPushButton* saveButton() const { return saveButton_; }
    QPushButton* exitButton() const { return exitButton_; }
    QLabel* busyNote() const { return busyNote_; }
    // The checkable menu entry "写入前显示更改".
    QAction* previewAction() const { return previewAction_; }

    // The row highlighted in the list, or -1.
    int SelectedRow() const;
    // The gateway of the highlighted row, which the buttons act on; none when
    // nothing is highlighted or the row cannot be configured.
    std::optional<GatewayTarget> SelectedTarget() const;
    // While |note| is not empty: the note shown under the list, the list and
    // every button disabled. An empty note puts the buttons back as they were.
    void SetBusy(const QString& note);

    // Shows the device list of the shared state in the list view.
    void FillDeviceList();
    // Configuration and save buttons off, nothing selected (end of a search).
    void ResetSelectionAfterSearch();
    // Lists the adapters as they are now, keeping the remembered choice when
    // that adapter is still there (else "all adapters").
    void RefreshAdapterChoice();

public slots:
    void OnRowDoubleClicked(int row);
    void OnSelectionChanged();
    void OnSearch();
    void OnSearchAtIp();
    void OnUserConfiguration();  // also a double click on a row
    void OnBackgroundConfiguration();
    void OnIpReport();
    void OnNew();
    void OnOpen();
    void OnSave();
    void OnAbout();

    // Closes the window (Exit, the close button), remembering its place and
    // size and the device list's column widths for the next start.
    void done(int result) override;

protected:
    // The columns are fitted again once the window is shown, with the fonts
    // it is shown with.
    void showEvent(QShowEvent* event) override;

private:
    void SetConfigurationButtonsEnabled(bool enabled);
    void RestoreRememberedLayout();
    void RememberLayout() const;

    AppState& state_;
    QtUserInterface& ui_;
    QTableView* list_ = nullptr;
    DeviceListModel* model_ = nullptr;
    QComboBox* adapterChoice_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    QPushButton* searchAtAddressButton_ = nullptr;
    QPushButton* userConfigurationButton_ = nullptr;
    QPushButton* backgroundConfigurationButton_ = nullptr;
    QPushButton* ipReportButton_ = nullptr;
    QPushButton* newButton_ = nullptr;
    QPushButton* openButton_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QLabel* busyNote_ = nullptr;
    QAction* previewAction_ = nullptr;
    std::vector<std::pair<QPointer<QPushButton>, bool>> idleButtonStates_;
};

}  // namespace kvr
