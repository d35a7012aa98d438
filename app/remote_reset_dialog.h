#pragma once
// RemoteResetDialog: "远程复位" asks "是否复位远程设备?". Cancel is the default
// button, so Enter cancels.

#include <QDialog>

namespace kvr {

class RemoteResetDialog : public QDialog {
    Q_OBJECT
public:
    explicit RemoteResetDialog(QWidget* parent = nullptr);
};

}  // namespace kvr
