/*
 * Shows the changes a write would make and asks whether to write. ConfirmChanges runs
 * ChangesDialog window-modal and reports both the answer and the preview box's state. It saves the
 * preview setting as off only when the box was unticked. ConfirmWriteWithoutPreview asks
 * separately, in a warning box that defaults to Cancel, when the preview could not be read.
 */
#include "app/changes_dialog.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/user_settings.h"
#include "app/qt_user_interface.h"
#include "widgets/list_columns.h"
#include "widgets/message_box.h"
#include "widgets/qt_text.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// Builds a read-only table with one row per change and four columns (page, setting, value now,
// value to write). Three changes, for example, give a 3×4 table. Rows are selected whole, text
// never wraps, and clipped cells show their full text as a tooltip.
QTableWidget* ChangesTable(const ConfigurationChanges& changes, QWidget* parent) {
    const TextId headings[] = {text::kChangesPageColumn, text::kChangesSettingColumn,
                               text::kChangesNowColumn, text::kChangesToWriteColumn};
    auto* table = new QTableWidget(static_cast<int>(changes.size()),
                                   static_cast<int>(std::size(headings)), parent);
    table->setObjectName(QStringLiteral("changesTable"));
    QStringList labels;
    for (const TextId heading : headings) labels << Tr(heading);
    table->setHorizontalHeaderLabels(labels);
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setWordWrap(false);
    int row = 0;
    for (const ConfigurationChange& change : changes) {
        const QString cells[] = {FromUtf8(ChangePageText(change)), FromUtf8(ChangeLabelText(change)),
                                 FromUtf8(ChangeNowText(change)),
                                 FromUtf8(ChangeToWriteText(change))};
        for (int column = 0; column < static_cast<int>(std::size(cells)); ++column) {
            table->setItem(row, column, new QTableWidgetItem(cells[column]));
        }
        ++row;
    }
    table->horizontalHeader()->setStretchLastSection(true);
    // Column widths are fitted after the items are set, so they follow the longest text in each
    // column.
    FitColumnsToContents(*table);
    ShowClippedTextsInToolTips(*table);
    return table;
}

}  // namespace

ChangesDialog::ChangesDialog(const ConfigurationChanges& changes, QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("ChangesDialog"));
    setWindowTitle(Tr(text::kChangesTitle));
    auto* layout = new QVBoxLayout(this);
    // Exactly one of table_ and nothing_ is created; the other stays null, as the accessors
    // report.
    const bool nothingChanges = changes.empty();
    if (nothingChanges) {
        nothing_ = new QLabel(Tr(text::kNothingToChange), this);
        nothing_->setWordWrap(true);
        layout->addWidget(nothing_);
    } else {
        table_ = ChangesTable(changes, this);
        // Stretch factor 1 lets the table take all extra height when the dialog grows.
        layout->addWidget(table_, 1);
    }
    previewBox_ = new QCheckBox(Tr(text::kPreviewSetting), this);
    // The box starts ticked, so the preview stays on unless the user unticks it.
    previewBox_->setChecked(true);
    layout->addWidget(previewBox_);

    // With changes listed the user has read them and Enter writes; with
    // nothing to change Enter writes nothing.
    buttons_ = MakeDialogButtons(
        this, Tr(nothingChanges ? text::kWriteAnyway : text::kChangesWrite),
        Tr(text::kChangesCancel), nothingChanges ? DefaultButton::kSecond : DefaultButton::kFirst);
    layout->addWidget(buttons_.box);
    // The 680×360 size is applied only to the table; the short "nothing to change" text keeps its
    // natural size.
    if (!nothingChanges) resize(680, 360);
}

ChangesAnswer QtUserInterface::ConfirmChanges(const ConfigurationChanges& changes) {
    ChangesDialog dialog(changes, DialogOwner());
    ChangesAnswer answer;
    answer.write = ExecWindowModal(dialog) == QDialog::Accepted;
    // The box is read even when the user cancels, so unticking it takes effect whichever button
    // closed the dialog.
    answer.previewNextTime = dialog.previewBox()->isChecked();
    // Only "off" is saved here; leaving the box ticked writes no setting.
    if (!answer.previewNextTime) settings::SavePreviewBeforeWrite(false);
    return answer;
}

bool QtUserInterface::ConfirmWriteWithoutPreview(TextId reason) {
    QMessageBox box(QMessageBox::Warning, kMessageCaption, Tr(text::kPreviewReadFailed),
                    QMessageBox::NoButton, DialogOwner());
    box.setObjectName(QStringLiteral("PreviewFailedBox"));
    // The informative text is added only when a reason is given; kNoMessage shows the bare
    // warning.
    if (reason != kNoMessage) box.setInformativeText(Tr(reason));
    QPushButton* write = box.addButton(Tr(text::kWriteAnyway), QMessageBox::AcceptRole);
    QPushButton* cancel = box.addButton(Tr(text::kChangesCancel), QMessageBox::RejectRole);
    // Cancel is both the default and the Escape button, so Enter or Escape never writes.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    // Window-modal only with a parent; without one, exec runs the box application-modal.
    if (box.parentWidget() != nullptr) box.setWindowModality(Qt::WindowModal);
    box.exec();
    // True only when Write was clicked; Cancel, Escape or closing the box all give false.
    return box.clickedButton() == write;
}

}  // namespace kvr
