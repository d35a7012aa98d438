#pragma once
// CClose: "配置已更改，是否保存配置？" after Cancel in the sheet when something
// was changed. "是(&Y)" (the default) accepts; "否(&N)", Escape and the close
// box reject. What the answer does is app/core/save_or_download.

#include <QDialog>

namespace kvr {

class CClose : public QDialog {
    Q_OBJECT
public:
    explicit CClose(QWidget* parent = nullptr);
};

}  // namespace kvr
