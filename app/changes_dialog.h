#pragma once
// ChangesDialog: the preview of a write, titled "这些设置将被更改". A table
// lists each setting the write changes (page, setting, value now, value to
// be written); with nothing to change it says so and offers "仍然写入". The
// box "写入前显示更改" below turns the preview off for the next downloads.

#include <QDialog>

#include "flow/configuration_changes.h"
#include "widgets/dialog_buttons.h"

class QCheckBox;
class QLabel;
class QTableWidget;

namespace kvr {

class ChangesDialog : public QDialog {
    Q_OBJECT
public:
    ChangesDialog(const ConfigurationChanges& changes, QWidget* parent = nullptr);

    QTableWidget* changesTable() const { return table_; }  // null when nothing changes
    QLabel* nothingToChangeLabel() const { return nothing_; }  // null when something changes
    QCheckBox* previewBox() const { return previewBox_; }
    QPushButton* writeButton() const { return buttons_.accept; }
    QPushButton* cancelButton() const { return buttons_.reject; }

private:
    QTableWidget* table_ = nullptr;
    QLabel* nothing_ = nullptr;
    QCheckBox* previewBox_ = nullptr;
    DialogButtons buttons_;
};

}  // namespace kvr
