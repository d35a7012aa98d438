/*
 * Sets up and runs the Open and Save As dialogs for configuration files. Both share SetUpCommon:
 * Qt's own dialog, the FileTypeNames icon provider, the "inf" suffix and the remembered start
 * folder. RunFileDialog runs a prepared dialog window-modal and returns the first selected path.
 * Only when a path is returned does it remember that path's folder for the next dialog.
 */
#include "app/config_file_dialogs.h"

#include <QFileInfo>

#include "app/qt_user_interface.h"
#include "app/user_settings.h"
#include "res/text_ids.h"
#include "widgets/file_type_names.h"
#include "widgets/qt_text.h"

namespace kvr {
namespace {

void SetUpCommon(QFileDialog& dialog) {
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The provider is parented to the dialog, so it is deleted together with the stack-allocated
    // dialog.
    dialog.setIconProvider(new FileTypeNames(&dialog));
    dialog.setDefaultSuffix(QStringLiteral("inf"));
    // Both dialogs start in the folder of the last file opened or saved.
    const QString folder = settings::LoadConfigFileFolder();
    // With no folder saved yet, the dialog keeps Qt's default start directory.
    if (!folder.isEmpty()) dialog.setDirectory(folder);
}

std::optional<std::string> RunFileDialog(QFileDialog& dialog) {
    if (QtUserInterface::ExecWindowModal(dialog) != QDialog::Accepted) return std::nullopt;
    const QStringList files = dialog.selectedFiles();
    // Cancel or an empty selection returns nothing and leaves the remembered folder unchanged.
    if (files.isEmpty() || files.front().isEmpty()) return std::nullopt;
    // The remembered folder is the chosen file's directory, for example /home/u/a.inf gives
    // /home/u.
    settings::SaveConfigFileFolder(QFileInfo(files.front()).absolutePath());
    return files.front().toStdString();
}

}  // namespace

void SetUpSaveConfigDialog(QFileDialog& dialog) {
    SetUpCommon(dialog);
    dialog.setObjectName(QStringLiteral("SaveConfigDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({Tr(text::kConfigFileFilter)});
    // Clearing this option keeps Qt's question before an existing file is replaced.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, false);
}

void SetUpOpenConfigDialog(QFileDialog& dialog) {
    SetUpCommon(dialog);
    dialog.setObjectName(QStringLiteral("OpenConfigDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // AnyFile, not ExistingFile, lets a name that does not exist be accepted, so the caller
    // decides what happens with it.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({Tr(text::kConfigFileFilter), Tr(text::kAllFilesFilter)});
}

std::optional<std::string> QtUserInterface::ChooseSaveFileName() {
    QFileDialog dialog(DialogOwner());
    SetUpSaveConfigDialog(dialog);
    return RunFileDialog(dialog);
}

std::optional<std::string> QtUserInterface::ChooseOpenFileName() {
    QFileDialog dialog(DialogOwner());
    SetUpOpenConfigDialog(dialog);
    return RunFileDialog(dialog);
}

}  // namespace kvr
