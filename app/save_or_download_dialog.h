#pragma once
// SaveOrDownloadDialog: the save-or-download choice after OK in the
// configuration sheet. Three radio buttons in one group, "保存", "下载" and
// "下载并保存"; the download choices are disabled until a row of the device
// list was clicked. What the choice does is flow/save_or_download.

#include <QDialog>
#include <array>

#include "flow/user_interface.h"
#include "widgets/dialog_buttons.h"

class QButtonGroup;
class QLabel;
class QRadioButton;

namespace kvr {

class SaveOrDownloadDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveOrDownloadDialog(bool downloadAllowed, QWidget* parent = nullptr);

    // The choice of the radio button clicked last ("保存" until one is).
    SaveOrDownload choice() const { return choice_; }

    QRadioButton* saveRadio() const { return radios_[0]; }
    QRadioButton* downloadRadio() const { return radios_[1]; }
    QRadioButton* downloadAndSaveRadio() const { return radios_[2]; }
    QPushButton* okButton() const { return buttons_.accept; }
    QPushButton* cancelButton() const { return buttons_.reject; }
    QLabel* targetLabel() const { return target_; }

    // Names the gateway the download choices write to (hidden when empty).
    void ShowDownloadTarget(const QString& gateway);

private:
    SaveOrDownload choice_ = SaveOrDownload::kSave;
    QButtonGroup* group_ = nullptr;
    std::array<QRadioButton*, 3> radios_{};  // in the order of kChoices
    DialogButtons buttons_;
    QLabel* target_ = nullptr;
};

}  // namespace kvr
