// The dialogs of the file operations and of the end of editing: SaveOrDownloadDialog,
// SaveChangesDialog, ConfigurationTypeDialog and the *.inf file dialogs, each through its
// QtUserInterface member; and the main window's New, Open and Save.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "app/save_changes_dialog.h"
#include "app/configuration_type_dialog.h"
#include "app/save_or_download_dialog.h"
#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "editor/configuration_sheet.h"
#include "gui/support/when_modal.h"
#include "res/gbk.h"

namespace kvr {
namespace {

using testing::ModalWatcher;

// Only state and ui are shared; most tests call ui's dialog methods directly, and the last one
// builds its own MainWindow on them.
class FileDialogsTest : public ::testing::Test {
protected:
    // state comes first because ui is built from it, and members are constructed in declaration
    // order.
    AppState state;
    QtUserInterface ui{state};
    // Last, so that its watches stop before anything they look at goes.
    ModalWatcher modals;
};

// A gateway to download to, so that every choice is offered.
GatewayTarget AGateway() {
    // Only the address is set; every other field keeps its default.
    GatewayTarget target;
    target.address = "127.0.0.2";
    return target;
}

TEST_F(FileDialogsTest, SaveOrDownloadOffersSaveOnlyUntilARowWasClicked) {
    // In both cases the dialog starts on Save, which is always enabled; the two download choices
    // are enabled only when allowed is true.
    for (const bool allowed : {false, true}) {
        SaveOrDownloadDialog dialog(allowed);
        EXPECT_EQ(dialog.windowTitle(), "KVR-508");
        EXPECT_EQ(dialog.choice(), SaveOrDownload::kSave);
        EXPECT_TRUE(dialog.saveRadio()->isChecked());
        EXPECT_TRUE(dialog.saveRadio()->isEnabled());
        EXPECT_EQ(dialog.downloadRadio()->isEnabled(), allowed);
        EXPECT_EQ(dialog.downloadAndSaveRadio()->isEnabled(), allowed);
        EXPECT_EQ(dialog.downloadAndSaveRadio()->text(), "下载并保存");
    }
}

TEST_F(FileDialogsTest, SaveOrDownloadChoiceFollowsTheClickedRadioButton) {
    struct Case {
        const char* name;
        // Pointer to the accessor of the radio button that this case clicks.
        QRadioButton* (SaveOrDownloadDialog::*radio)() const;
        SaveOrDownload choice;
    };
    const Case cases[] = {{"save", &SaveOrDownloadDialog::saveRadio, SaveOrDownload::kSave},
                          {"download", &SaveOrDownloadDialog::downloadRadio, SaveOrDownload::kDownload},
                          {"download and save", &SaveOrDownloadDialog::downloadAndSaveRadio,
                           SaveOrDownload::kDownloadAndSave}};
    for (const Case& c : cases) {
        // The init capture copies the member pointer into the lambda, which runs later, inside
        // ChooseSaveOrDownload below.
        modals.When<SaveOrDownloadDialog>([radio = c.radio](SaveOrDownloadDialog* dialog) {
            // Near the left edge: a radio reacts on its indicator and text, and
            // the download target's line may make the column wider than that.
            const auto click = [](QRadioButton* button) {
                QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, button->height() / 2));
            };
            // Clicking download and save first means each case really moves the selection, and for
            // save it has to move back.
            click(dialog->downloadAndSaveRadio());
            click((dialog->*radio)());
            dialog->okButton()->click();
        });
        EXPECT_EQ(ui.ChooseSaveOrDownload(AGateway()), c.choice) << c.name;
    }
    // Cancel returns nullopt, even after a radio button was clicked.
    modals.When<SaveOrDownloadDialog>([](SaveOrDownloadDialog* dialog) {
        QTest::mouseClick(dialog->downloadRadio(), Qt::LeftButton, {},
                          QPoint(10, dialog->downloadRadio()->height() / 2));
        dialog->cancelButton()->click();
    });
    EXPECT_EQ(ui.ChooseSaveOrDownload(AGateway()), std::nullopt);
}

TEST_F(FileDialogsTest, SaveChangesAsksWithYesAsDefault) {
    {
        // Built directly to check its title, texts and default; the braces destroy it before the
        // modal runs are watched.
        SaveChangesDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), "提示");
        EXPECT_TRUE(dialog.yesButton()->isDefault());
        EXPECT_EQ(dialog.yesButton()->text(), "是(&Y)");
        EXPECT_EQ(dialog.noButton()->text(), "否(&N)");
    }
    // Return presses the default Yes button and answers true; Escape and No both answer false.
    modals.When<SaveChangesDialog>([](SaveChangesDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Return); });
    EXPECT_TRUE(ui.AskSaveChangedConfiguration());
    modals.When<SaveChangesDialog>([](SaveChangesDialog* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
    EXPECT_FALSE(ui.AskSaveChangedConfiguration());
    modals.When<SaveChangesDialog>([](SaveChangesDialog* dialog) { dialog->noButton()->click(); });
    EXPECT_FALSE(ui.AskSaveChangedConfiguration());
}

TEST_F(FileDialogsTest, ConfigurationTypeOffersUserAndBackground) {
    {
        // Built directly, and destroyed at the closing brace, to check the title and the two rows
        // in their order.
        ConfigurationTypeDialog dialog;
        EXPECT_EQ(dialog.windowTitle(), "选择配置方式");
        QComboBox* combo = dialog.typeCombo();
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), "用户配置");
        EXPECT_EQ(combo->itemText(1), "后台配置");
        EXPECT_EQ(combo->currentIndex(), 0);
    }
    const std::pair<int, ConfigurationMode> cases[] = {{0, ConfigurationMode::kUser},
                                                        {1, ConfigurationMode::kBackground}};
    for (const auto& [index, type] : cases) {
        // The row is copied into the lambda, because a structured binding cannot be captured
        // before C++20.
        modals.When<ConfigurationTypeDialog>([row = index](ConfigurationTypeDialog* dialog) {
            dialog->typeCombo()->setCurrentIndex(row);
            dialog->okButton()->click();
        });
        EXPECT_EQ(ui.ChooseConfigurationType(), type);
    }
    // Cancel returns nullopt instead of a mode.
    modals.When<ConfigurationTypeDialog>(
        [](ConfigurationTypeDialog* dialog) { dialog->cancelButton()->click(); });
    EXPECT_EQ(ui.ChooseConfigurationType(), std::nullopt);
}

// Types |name| into a file dialog and accepts it.
void TypeFileName(QFileDialog* dialog, const QString& name) {
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog's accept, through the public slot
}

TEST_F(FileDialogsTest, FileDialogsFilterConfigFiles) {
    const std::string folder = std::filesystem::temp_directory_path() / "kvr-file-dialogs";
    std::filesystem::create_directories(folder);
    const QString base = QString::fromStdString(folder);

    QStringList filters;
    QString suffix;
    modals.When<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        suffix = dialog->defaultSuffix();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
        // The confirmation before overwriting an existing file must remain on for Save.
        EXPECT_FALSE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // Typed without a suffix; the default suffix "inf" is appended, so the name returned ends
        // in saved.inf.
        TypeFileName(dialog, base + "/saved");
    });
    EXPECT_EQ(ui.ChooseSaveFileName(), folder + "/saved.inf");
    EXPECT_EQ(filters, QStringList{"Config File (*.inf)"});
    EXPECT_EQ(suffix, "inf");

    modals.When<QFileDialog>([&](QFileDialog* dialog) {
        filters = dialog->nameFilters();
        EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
        // The open dialog returns the typed name even though no such file exists.
        TypeFileName(dialog, base + "/typed-but-missing.inf");
    });
    EXPECT_EQ(ui.ChooseOpenFileName(), folder + "/typed-but-missing.inf");
    EXPECT_EQ(filters, (QStringList{"Config File (*.inf)", "All File (*.*)"}));

    // A rejected open dialog returns nullopt.
    modals.When<QFileDialog>([](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_EQ(ui.ChooseOpenFileName(), std::nullopt);
    std::filesystem::remove_all(folder);
}

TEST_F(FileDialogsTest, MainWindowNewAndSaveAndOpen) {
    MainWindow window(state, ui);
    ui.SetParentWindow(&window);
    const std::string folder = std::filesystem::temp_directory_path() / "kvr-main-files";
    std::filesystem::create_directories(folder);
    const QString file = QString::fromStdString(folder + "/new.inf");

    // New, background type: the sheet opens with four tabs on the defaults.
    int tabs = 0;
    std::string name;
    std::optional<ConfigurationMode> mode;
    QString caption;
    // The sheet watch is registered only once the type dialog is answered, since the sheet opens
    // after it; rejecting the sheet closes it without saving anything.
    modals.When<ConfigurationTypeDialog>([&](ConfigurationTypeDialog* dialog) {
        dialog->typeCombo()->setCurrentIndex(1);
        dialog->okButton()->click();
        modals.When<ConfigurationSheet>([&](ConfigurationSheet* sheet) {
            tabs = sheet->pageCount();
            name = sheet->session().configuration().m_ethernet.m_strName;
            mode = sheet->session().mode();
            caption = sheet->windowTitle();
            sheet->reject();
        });
    });
    window.newButton()->click();
    EXPECT_EQ(mode, ConfigurationMode::kBackground);
    EXPECT_EQ(caption, QString::fromUtf8("新建"));
    EXPECT_EQ(tabs, 4);
    // A new configuration starts with this default network name.
    EXPECT_EQ(name, "Modbus_TCP");

    // Save from the main window: the type dialog, then Save As.
    modals.When<ConfigurationTypeDialog>([this, file](ConfigurationTypeDialog* dialog) {
        dialog->okButton()->click();
        modals.When<QFileDialog>([file](QFileDialog* files) { TypeFileName(files, file); });
    });
    window.OnSave();
    ASSERT_TRUE(std::filesystem::exists(folder + "/new.inf"));

    // Open: the file read back as a user configuration, in a sheet of
    // three tabs captioned with the file name.
    modals.When<QFileDialog>([&](QFileDialog* files) {
        TypeFileName(files, file);
        // Registered after the name is typed, because the sheet opens only once the file has been
        // read.
        modals.When<ConfigurationSheet>([&](ConfigurationSheet* sheet) {
            tabs = sheet->pageCount();
            caption = sheet->windowTitle();
            mode = sheet->session().mode();
            sheet->reject();
        });
    });
    window.OnOpen();
    EXPECT_EQ(mode, ConfigurationMode::kUser);
    EXPECT_EQ(caption, "new.inf");
    EXPECT_EQ(tabs, 3);

    // Open of a missing file: "文件不存在!".
    QString message;
    // The path ends in ".gone", which does not exist, so OnOpen shows a message box instead of
    // opening a sheet.
    modals.When<QFileDialog>([file](QFileDialog* files) {
        TypeFileName(files, file + ".gone");
    });
    // Registered before OnOpen; the box's text is read and the box is accepted so that OnOpen can
    // return.
    modals.When<QMessageBox>([&message](QMessageBox* box) {
        message = box->text();
        box->accept();
    });
    window.OnOpen();
    EXPECT_EQ(message, "文件不存在!");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace kvr
