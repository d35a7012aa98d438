#pragma once
// SaveChangesDialog: "配置已更改，是否保存配置？" after Cancel in the sheet when something
// was changed. "是(&Y)" (the default) accepts; "否(&N)", Escape and the close
// box reject. What the answer does is flow/save_or_download.

#include <QDialog>

#include "widgets/dialog_buttons.h"

namespace kvr {

class SaveChangesDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveChangesDialog(QWidget* parent = nullptr);

    QPushButton* yesButton() const { return buttons_.accept; }
    QPushButton* noButton() const { return buttons_.reject; }

private:
    DialogButtons buttons_;
};

}  // namespace kvr
