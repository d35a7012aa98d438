#pragma once
// AboutDialog: product name and version, opened from the application menu.

#include <QDialog>

namespace kvr {

class AboutDialog : public QDialog {
    Q_OBJECT
public:
    explicit AboutDialog(QWidget* parent = nullptr);
};

}  // namespace kvr
