/*
 * Offers save, download, or both as radio buttons in one group, with OK and Cancel stacked beside
 * them. ChooseSaveOrDownload enables the download choices only when a gateway target is given, and
 * names that gateway under the choices. It returns the last clicked choice on OK, or nothing on
 * Cancel. The button group's ids are kChoices indexes, which is how a click maps back to its
 * choice.
 */
#include "app/save_or_download_dialog.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <iterator>

#include "widgets/message_box.h"
#include "widgets/qt_text.h"
#include "app/qt_user_interface.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// The radio buttons from the top: each one's choice and text.
struct Choice {
    SaveOrDownload choice;
    TextId text;
};
constexpr Choice kChoices[] = {
    {SaveOrDownload::kSave, text::kSaveChoice},
    {SaveOrDownload::kDownload, text::kDownloadChoice},
    {SaveOrDownload::kDownloadAndSave, text::kDownloadAndSaveChoice},
};

}  // namespace

SaveOrDownloadDialog::SaveOrDownloadDialog(bool downloadAllowed, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SaveOrDownloadDialog"));
    setWindowTitle(kMessageCaption);
    group_ = new QButtonGroup(this);
    auto* choices = new QVBoxLayout;
    for (std::size_t index = 0; index < std::size(kChoices); ++index) {
        const Choice& choice = kChoices[index];
        auto* radio = new QRadioButton(Tr(choice.text), this);
        // Save is enabled in every case, so the radio checked by default can always be chosen; the
        // download choices also need downloadAllowed.
        radio->setEnabled(choice.choice == SaveOrDownload::kSave || downloadAllowed);
        group_->addButton(radio, static_cast<int>(index));
        choices->addWidget(radio);
        radios_[index] = radio;
    }
    target_ = new QLabel(this);
    target_->setObjectName(QStringLiteral("downloadTarget"));
    target_->hide();
    choices->addWidget(target_);
    // Checking a radio from code emits no idClicked, so choice_ keeps its initial kSave, which
    // matches the checked button.
    radios_[0]->setChecked(true);
    connect(group_, &QButtonGroup::idClicked, this,
            [this](int id) { choice_ = kChoices[static_cast<std::size_t>(id)].choice; });

    // OK over Cancel, in a column beside the choices.
    buttons_ = MakeDialogButtons(this, Tr(text::kSaveOrDownloadOk), Tr(text::kSaveOrDownloadCancel),
                                 DefaultButton::kFirst, Qt::Vertical);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(choices, 1);
    layout->addWidget(buttons_.box);
}

void SaveOrDownloadDialog::ShowDownloadTarget(const QString& gateway) {
    target_->setText(Tr(text::kDownloadTarget).arg(gateway));
    // An empty name still sets the label text but hides the label; ChooseSaveOrDownload passes an
    // empty QString when there is no download target.
    target_->setVisible(!gateway.isEmpty());
}

std::optional<SaveOrDownload> QtUserInterface::ChooseSaveOrDownload(
    const std::optional<GatewayTarget>& downloadTarget) {
    SaveOrDownloadDialog dialog(downloadTarget.has_value(), DialogOwner());
    dialog.ShowDownloadTarget(downloadTarget ? FromGbk(TargetText(*downloadTarget)) : QString());
    if (ExecWindowModal(dialog) != QDialog::Accepted) return std::nullopt;
    return dialog.choice();
}

}  // namespace kvr
