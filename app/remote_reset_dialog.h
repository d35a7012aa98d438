#pragma once
// RemoteResetDialog: "远程复位" asks "是否复位远程设备?". Cancel is the default
// button, so Enter cancels.

#include <QDialog>

#include "widgets/dialog_buttons.h"

class QLabel;

namespace kvr {

class RemoteResetDialog : public QDialog {
    Q_OBJECT
public:
    explicit RemoteResetDialog(QWidget* parent = nullptr);

    QLabel* questionLabel() const { return question_; }
    QPushButton* resetButton() const { return buttons_.accept; }
    QPushButton* cancelButton() const { return buttons_.reject; }

private:
    QLabel* question_ = nullptr;
    DialogButtons buttons_;
};

}  // namespace kvr
