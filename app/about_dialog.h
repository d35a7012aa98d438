#pragma once
// CAboutDlg: product name and version, opened from the application menu.

#include <QDialog>

namespace kvr {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace kvr
