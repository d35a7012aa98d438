#pragma once
// MainWindow: the main window. It shows the device list and starts every
// other action from its buttons; the shared state lives in AppState. The
// commands are defined beside their subsystem: main_window_discovery.cpp,
// main_window_configuration.cpp, main_window_files.cpp, main_window_report.cpp.

#include <QDialog>

#include "flow/app_state.h"

class QPushButton;
class QTableWidget;

namespace kvr {

class QtUserInterface;

class MainWindow : public QDialog {
    Q_OBJECT
public:
    MainWindow(AppState& state, QtUserInterface& ui, QWidget* parent = nullptr);
    ~MainWindow() override;

    QTableWidget* deviceList() const { return list_; }
    QPushButton* button(int controlId) const;

    // Shows the device list of the shared state in the list view.
    void FillDeviceList();
    // Configuration and save buttons off, nothing selected (end of a search).
    void ResetSelectionAfterSearch();

public slots:
    void OnRowClicked(int row);
    void OnSearch();                   // 1085
    void OnSearchAtIp();               // 1020
    void OnUserConfiguration();        // 1087 and a double click on a row
    void OnBackgroundConfiguration();  // 1021
    void OnIpReport();                 // 1024
    void OnNew();                      // 1174
    void OnOpen();                     // 1006
    void OnSave();                     // 1108
    void OnAbout();

private:
    void SetConfigurationButtonsEnabled(bool enabled);

    AppState& state_;
    QtUserInterface& ui_;
    QTableWidget* list_ = nullptr;
};

}  // namespace kvr
