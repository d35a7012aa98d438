#pragma once
// SaveOrDownloadDialog: the save-or-download choice after OK in the configuration sheet.
// Three radio buttons in one group, 1009 "保存", 1010 "下载", 1011 "下载并保存";
// the download choices are disabled until a row of the device list was
// clicked. What the choice does is flow/save_or_download.

#include <QDialog>

class QButtonGroup;

namespace kvr {

class SaveOrDownloadDialog : public QDialog {
    Q_OBJECT
public:
    explicit SaveOrDownloadDialog(bool downloadAllowed, QWidget* parent = nullptr);

    // 0 save, 1 download, 2 download and save; set as soon as a radio button
    // is clicked.
    int choice() const { return m_nChoice; }

private:
    int m_nChoice = 0;
    QButtonGroup* group_ = nullptr;
};

}  // namespace kvr
