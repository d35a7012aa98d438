#pragma once
// ConfigurationTypeDialog: the configuration-type choice of New and of Save
// from the main window: a combo box with "用户配置" and "后台配置". On OK the
// caller builds the new configuration of that type (flow/config_files).

#include <QDialog>

#include "flow/configuration_mode.h"
#include "widgets/dialog_buttons.h"

class QComboBox;

namespace kvr {

class ConfigurationTypeDialog : public QDialog {
    Q_OBJECT
public:
    explicit ConfigurationTypeDialog(QWidget* parent = nullptr);

    // The type chosen in the combo box.
    ConfigurationMode type() const;
    QComboBox* typeCombo() const { return combo_; }
    QPushButton* okButton() const { return buttons_.accept; }
    QPushButton* cancelButton() const { return buttons_.reject; }

private:
    QComboBox* combo_ = nullptr;
    DialogButtons buttons_;
};

}  // namespace kvr
