#include "app/save_or_download_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "widgets/message_box.h"
#include "widgets/qt_text.h"
#include "app/qt_user_interface.h"
#include "res/text_ids.h"

namespace kvr {

SaveOrDownloadDialog::SaveOrDownloadDialog(bool downloadAllowed, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaveOrDownloadDialog"));
    setWindowTitle(kMessageCaption);
    // The choices, in the order of choice().
    const QString texts[] = {Tr(text::kSaveChoice), Tr(text::kDownloadChoice),
                             Tr(text::kDownloadAndSaveChoice)};

    group_ = new QButtonGroup(this);
    auto* choices = new QVBoxLayout;
    for (int index = 0; index < 3; ++index) {
        auto* radio = new QRadioButton(texts[index], this);
        radio->setEnabled(index == 0 || downloadAllowed);
        group_->addButton(radio, index);
        choices->addWidget(radio);
        radios_[static_cast<std::size_t>(index)] = radio;
    }
    target_ = new QLabel(this);
    target_->setObjectName(QStringLiteral("downloadTarget"));
    target_->hide();
    choices->addWidget(target_);
    group_->button(choice_)->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this, [this](int id) { choice_ = id; });

    buttons_ = MakeDialogButtons(this, Tr(text::kSaveOrDownloadOk), Tr(text::kSaveOrDownloadCancel));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(buttons_.accept);
    buttons->addWidget(buttons_.reject);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(choices, 1);
    layout->addLayout(buttons);
}

void SaveOrDownloadDialog::ShowDownloadTarget(const QString& gateway) {
    target_->setText(Tr(text::kDownloadTarget).arg(gateway));
    target_->setVisible(!gateway.isEmpty());
}

std::optional<SaveOrDownload> QtUserInterface::ChooseSaveOrDownload(
    const std::optional<GatewayTarget>& downloadTarget) {
    SaveOrDownloadDialog dialog(downloadTarget.has_value(), DialogOwner());
    dialog.ShowDownloadTarget(downloadTarget ? FromGbk(TargetText(*downloadTarget)) : QString());
    if (ExecWindowModal(dialog) != QDialog::Accepted) return std::nullopt;
    switch (dialog.choice()) {
        case 0:
            return SaveOrDownload::kSave;
        case 1:
            return SaveOrDownload::kDownload;
        case 2:
            return SaveOrDownload::kDownloadAndSave;
    }
    return std::nullopt;
}

}  // namespace kvr
