/*
 * Dialog with a combo box of two configuration types plus OK and Cancel. type() maps the combo's
 * index to a ConfigurationMode. ChooseConfigurationType runs the dialog window-modal and returns
 * the chosen type, or nothing when the dialog is cancelled.
 */
#include "app/configuration_type_dialog.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/qt_text.h"
#include "app/qt_user_interface.h"
#include "res/text_ids.h"

namespace kvr {

ConfigurationTypeDialog::ConfigurationTypeDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ConfigurationTypeDialog"));
    setWindowTitle(Tr(text::kTypeDialogTitle));
    auto* label = new QLabel(Tr(text::kTypeDialogLabel), this);
    combo_ = new QComboBox(this);
    combo_->addItem(Tr(text::kTypeUserItem));
    combo_->addItem(Tr(text::kTypeBackgroundItem));
    // The user configuration, item 0, is preselected.
    combo_->setCurrentIndex(0);
    buttons_ = MakeDialogButtons(this, Tr(text::kTypeDialogOk), Tr(text::kTypeDialogCancel));

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(combo_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons_.box);
}

ConfigurationMode ConfigurationTypeDialog::type() const {
    // Only index 1 means background. Any other index, including -1 for an empty combo, gives the
    // user type.
    return combo_->currentIndex() == 1 ? ConfigurationMode::kBackground : ConfigurationMode::kUser;
}

std::optional<ConfigurationMode> QtUserInterface::ChooseConfigurationType() {
    ConfigurationTypeDialog dialog(DialogOwner());
    if (ExecWindowModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.type();
}

}  // namespace kvr
