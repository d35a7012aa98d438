// The preview of a write in the window: ChangesDialog with a list of changes
// and with nothing to change, through QtUserInterface::ConfirmChanges; the
// question after a failed preview; the setting that turns the preview off,
// from the dialog's box and from the main window's menu entry.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QSettings>
#include <QTemporaryDir>

#include "app/changes_dialog.h"
#include "app/main_window.h"
#include "app/user_settings.h"
#include "app/qt_user_interface.h"
#include "gui/support/when_modal.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

using testing::ModalWatcher;

// What a write of a new address and user password to a gateway lists.
ConfigurationChanges SomeChanges() {
    // Two configurations that differ in the address and the user password. A user-mode comparison
    // lists exactly these two changes, as the next test asserts.
    CConfiguration now;
    CConfiguration toWrite;
    now.m_ethernet.m_strIP = "192.168.0.2";
    toWrite.m_ethernet.m_strIP = "192.168.0.9";
    toWrite.m_advance.m_strUserPassword = "secret";
    return CompareConfigurations(now, toWrite, ConfigurationMode::kUser);
}

// Rows follow page order, network first. The password row leaves the current value empty and shows
// "已更改" instead of the new password text.
TEST(ChangesDialogTest, ListsEachChangeWithPageLabelAndBothValues) {
    const ConfigurationChanges changes = SomeChanges();
    ASSERT_EQ(changes.size(), 2u);
    ChangesDialog dialog(changes);
    EXPECT_EQ(dialog.windowTitle(), "这些设置将被更改");
    QTableWidget* table = dialog.changesTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(dialog.nothingToChangeLabel(), nullptr);
    ASSERT_EQ(table->rowCount(), 2);
    QStringList headings;
    for (int column = 0; column < table->columnCount(); ++column) {
        headings << table->horizontalHeaderItem(column)->text();
    }
    EXPECT_EQ(headings, (QStringList{"页面", "设置", "当前值", "将写入的值"}));
    const QStringList rows[] = {{"网络设置", "IP地址", "192.168.0.2", "192.168.0.9"},
                                {"密码设置", "用户密码", "", "已更改"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(table->item(row, column)->text(), rows[row][column]) << row << "," << column;
        }
    }
    EXPECT_EQ(dialog.writeButton()->text(), "写入");
    EXPECT_TRUE(dialog.writeButton()->isDefault());
    EXPECT_TRUE(dialog.previewBox()->isChecked());
    EXPECT_EQ(dialog.previewBox()->text(), "写入前显示更改");
}

// With nothing to change there is no table, only a label. Writing anyway must be chosen
// explicitly, since Cancel is the default.
TEST(ChangesDialogTest, NothingToChangeOffersWriteAnywayWithCancelAsDefault) {
    ChangesDialog dialog({});
    EXPECT_EQ(dialog.changesTable(), nullptr);
    ASSERT_NE(dialog.nothingToChangeLabel(), nullptr);
    EXPECT_EQ(dialog.nothingToChangeLabel()->text(), QString::fromUtf8(TextUtf8(text::kNothingToChange).data()));
    EXPECT_EQ(dialog.writeButton()->text(), "仍然写入");
    EXPECT_TRUE(dialog.cancelButton()->isDefault());
}

// ConfirmChanges runs the dialog modally and only returns once it closes. The watch clicks the
// chosen button from inside that dialog's own event loop. The preview box is left untouched, so
// previewNextTime stays true in both cases.
TEST(ChangesDialogTest, ConfirmChangesAnswersWithTheButtonPressed) {
    AppState state;
    QtUserInterface ui(state);
    const struct {
        const char* name;
        bool write;
    } cases[] = {{"write", true}, {"cancel", false}};
    // A single watcher serves both cases; each When adds one more watch, and the previous one has
    // already stopped after acting.
    ModalWatcher modals;
    for (const auto& c : cases) {
        modals.When<ChangesDialog>([write = c.write](ChangesDialog* dialog) {
            (write ? dialog->writeButton() : dialog->cancelButton())->click();
        });
        const ChangesAnswer answer = ui.ConfirmChanges(SomeChanges());
        EXPECT_EQ(answer.write, c.write) << c.name;
        EXPECT_TRUE(answer.previewNextTime) << c.name;
    }
}

// The watch clicks the first button whose label matches the case: "仍然写入" when writing anyway,
// otherwise any other button. It returns after that first click.
TEST(ChangesDialogTest, FailedPreviewSaysWhyAndWritesOnlyWhenAsked) {
    AppState state;
    QtUserInterface ui(state);
    ModalWatcher modals;
    for (const bool writeAnyway : {false, true}) {
        modals.When<QMessageBox>([writeAnyway](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "KVR-508");
            EXPECT_EQ(box->informativeText(),
                      QString::fromUtf8(TextUtf8(text::kReadNotConnected).data()));
            for (QAbstractButton* button : box->buttons()) {
                if ((button->text() == "仍然写入") == writeAnyway) {
                    button->click();
                    return;
                }
            }
        });
        EXPECT_EQ(ui.ConfirmWriteWithoutPreview(text::kReadNotConnected), writeAnyway);
    }
}

// The settings path points to a fresh temporary directory, so every test starts with the preview
// setting at its default.
class PreviewSettingTest : public ::testing::Test {
protected:
    // The remembered choice goes to a settings file of this test alone.
    void SetUp() override {
        ASSERT_TRUE(configHome_.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome_.path());
    }

    QTemporaryDir configHome_;
    AppState state;
    QtUserInterface ui{state};
    // Last, so that its watches stop before anything they look at goes.
    ModalWatcher modals;
};

// Unchecking the box before writing is reported in the answer and also saved as the setting.
TEST_F(PreviewSettingTest, OnByDefaultAndTurnedOffByTheDialogsBox) {
    EXPECT_TRUE(settings::LoadPreviewBeforeWrite());
    modals.When<ChangesDialog>([](ChangesDialog* dialog) {
        dialog->previewBox()->setChecked(false);
        dialog->writeButton()->click();
    });
    const ChangesAnswer answer = ui.ConfirmChanges(SomeChanges());
    EXPECT_TRUE(answer.write);
    EXPECT_FALSE(answer.previewNextTime);
    EXPECT_FALSE(settings::LoadPreviewBeforeWrite());
}

// Each trigger flips the checkable entry and updates both state.previewBeforeWrite and the saved
// setting.
TEST_F(PreviewSettingTest, MenuEntryShowsAndSwitchesTheSetting) {
    MainWindow window(state, ui);
    QAction* entry = window.previewAction();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isCheckable());
    EXPECT_TRUE(entry->isChecked());
    EXPECT_EQ(entry->text(), "写入前显示更改");
    entry->trigger();  // off
    EXPECT_FALSE(state.previewBeforeWrite);
    EXPECT_FALSE(settings::LoadPreviewBeforeWrite());
    entry->trigger();  // on again
    EXPECT_TRUE(state.previewBeforeWrite);
    EXPECT_TRUE(settings::LoadPreviewBeforeWrite());
}

}  // namespace
}  // namespace kvr
