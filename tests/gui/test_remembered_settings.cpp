// What the utility remembers between runs: the main window's place and size,
// the column widths of the device list and of the report table, the report
// window's port and the folder of the last file, restored when the windows
// open again; a settings file that is missing, unreadable or nonsense gives the
// defaults.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "app/main_window.h"
#include "app/qt_user_interface.h"
#include "app/user_settings.h"
#include "gui/support/when_modal.h"
#include "report/report_window.h"
#include "widgets/user_column_widths.h"

namespace kvr {
namespace {

using testing::ModalWatcher;

// Drags the right edge of |column|'s heading by |by| pixels, as the user does.
void DragColumnEdge(QTableView& list, int column, int by) {
    // The edge is the last pixel of the section in viewport coordinates: the start of the section
    // plus its width, less one. A column starting at 100 with width 80 gives x = 179, taken at
    // half the header's height.
    QHeaderView* header = list.horizontalHeader();
    QWidget* viewport = header->viewport();
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    const QPoint from(edge, header->height() / 2);
    const QPoint to = from + QPoint(by, 0);
    // sendEvent delivers each event synchronously, so the resize has happened by the time the
    // function returns. The move carries NoButton as its button but LeftButton in its held
    // buttons, which is how Qt describes a drag in progress.
    const auto send = [viewport](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                 Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(at), QPointF(viewport->mapToGlobal(at)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(viewport, &event);
    };
    // Press, move and release in this order make one drag; without the press, the header would not
    // start resizing.
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Double-clicks the right edge of |column|'s heading.
void DoubleClickColumnEdge(QTableView& list, int column) {
    // The double click uses the same edge point as DragColumnEdge.
    QHeaderView* header = list.horizontalHeader();
    const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(edge, header->height() / 2));
}

// Widths are listed in column order, so two lists compare equal only if every column matches.
QList<int> ColumnWidths(const QTableView& list) {
    QList<int> widths;
    for (int column = 0; column < list.model()->columnCount(); ++column) {
        widths.push_back(list.columnWidth(column));
    }
    return widths;
}

// The new report window is the child that was not there before the click; the function returns
// nullptr if the click created none.
ReportWindow* OpenReportWindow(MainWindow& main) {
    const QList<ReportWindow*> before = main.findChildren<ReportWindow*>();
    main.ipReportButton()->click();
    for (ReportWindow* window : main.findChildren<ReportWindow*>()) {
        if (!before.contains(window)) return window;
    }
    return nullptr;
}

// Every test starts with a settings folder of its own, empty.
class RememberedSettings : public ::testing::Test {
protected:
    void SetUp() override { UseFreshSettingsFolder(); }

    // setPath points user-scope native settings at the new temporary folder. Replacing folder_
    // destroys the previous QTemporaryDir, which removes its folder, so each call starts with
    // nothing stored.
    void UseFreshSettingsFolder() {
        folder_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder_->isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder_->path());
    }
    // WriteSettingsFile writes the settings file at this path, and the unreadable case creates a
    // folder here in its place.
    QString SettingsFile() const { return folder_->filePath(QStringLiteral("KVR/KVR-508.conf")); }

    // Replaces the settings file with |bytes|.
    void WriteSettingsFile(const QByteArray& bytes) {
        // QFile does not create missing folders, so the KVR folder is made first. Truncate drops
        // any earlier content, and the size check fails on a short write.
        ASSERT_TRUE(QDir().mkpath(folder_->filePath(QStringLiteral("KVR"))));
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    // Set in SetUp and replaced for each case that needs an empty folder; the settings path points
    // into it.
    std::unique_ptr<QTemporaryDir> folder_;
    AppState state_;
    // Members are built in declaration order, so state_ exists before ui_ is constructed from it.
    QtUserInterface ui_{state_};
    // Last, so that its watches stop before anything they look at goes.
    ModalWatcher modals;
};

// The first window is destroyed at the end of the block, so the reopened window can only get its
// place and width from what was remembered. Refilling the list must not refit a width the user
// chose.
TEST_F(RememberedSettings, MainWindowPlaceSizeAndColumnWidthsComeBack) {
    const QRect placed(40, 30, 700, 480);  // on the 800 x 600 offscreen screen
    int draggedWidth = 0;
    {
        MainWindow window(state_, ui_);
        window.show();
        // The drag needs a laid-out, exposed header, hence the wait before any geometry or mouse
        // input.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
        window.setGeometry(placed);
        DragColumnEdge(*window.deviceList(), 1, 45);
        draggedWidth = window.deviceList()->columnWidth(1);
        // Fitting the columns to new rows keeps the width the user chose.
        window.FillDeviceList();
        EXPECT_EQ(window.deviceList()->columnWidth(1), draggedWidth);
        window.close();
    }
    // The drag adds 45 pixels to the column's original width, so a result above 45 shows the drag
    // took effect.
    EXPECT_GT(draggedWidth, 45);

    MainWindow reopened(state_, ui_);
    reopened.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&reopened, 30000));
    EXPECT_EQ(reopened.geometry(), placed);
    EXPECT_EQ(reopened.deviceList()->columnWidth(1), draggedWidth);
    reopened.FillDeviceList();
    EXPECT_EQ(reopened.deviceList()->columnWidth(1), draggedWidth);
    // A double click on the column's edge fits it to its contents again.
    DoubleClickColumnEdge(*reopened.deviceList(), 1);
    // After the double click the column is narrower than the dragged width, and the remembered
    // width for column 1 reads 0. QList::value would also give 0 if there were no entry at index
    // 1.
    EXPECT_LT(reopened.deviceList()->columnWidth(1), draggedWidth);
    EXPECT_EQ(UserColumnWidths::Of(*reopened.deviceList())->Widths().value(1), 0);
    reopened.close();
}

// The port typed before Begin and a dragged report column must come back in the next report window
// opened from the same main window.
TEST_F(RememberedSettings, ReportWindowPortAndColumnWidthsComeBack) {
    MainWindow main(state_, ui_);
    int draggedWidth = 0;
    {
        ReportWindow* window = OpenReportWindow(main);
        ASSERT_NE(window, nullptr);
        // With empty settings, the port edit shows 16800.
        EXPECT_EQ(window->portEdit()->text(), "16800");
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 30000));
        window->portEdit()->setText(QStringLiteral("17123"));
        window->beginButton()->click();
        // Begin must succeed on 17123 before the window is closed; the port is then expected in
        // the settings.
        ASSERT_TRUE(window->listening());
        DragColumnEdge(*window->reportList(), 0, 30);
        draggedWidth = window->reportList()->columnWidth(0);
        // The window closes (and is freed) once its listener has stopped.
        const QPointer<ReportWindow> closing(window);
        window->close();
        ASSERT_TRUE(QTest::qWaitFor([&closing] { return closing.isNull(); }, 30000));
    }
    EXPECT_GT(draggedWidth, 30);
    // Read straight from the settings, independent of any window.
    EXPECT_EQ(settings::LoadListenerPort(), 17123);

    // The main window stayed alive, so this is a second window created by the same button, built
    // from the remembered values.
    ReportWindow* reopened = OpenReportWindow(main);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->portEdit()->text(), "17123");
    EXPECT_EQ(reopened->reportList()->columnWidth(0), draggedWidth);
    reopened->close();
}

// Types |name| into a file dialog and accepts it.
void TypeFileName(QFileDialog* dialog, const QString& name) {
    // The ASSERT stops here if the dialog has no child edit with this object name.
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    static_cast<QDialog*>(dialog)->accept();
}

// A name accepted in the save dialog sets the folder where the next open dialog starts.
TEST_F(RememberedSettings, OpenAndSaveStartInTheFolderOfTheLastFile) {
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString saved = QDir(files.path()).filePath(QStringLiteral("line7"));
    // The save dialog is answered with a file in the temporary folder, so the remembered folder is
    // known.
    modals.When<QFileDialog>([&](QFileDialog* dialog) { TypeFileName(dialog, saved); });
    ASSERT_TRUE(ui_.ChooseSaveFileName().has_value());

    QString openFolder;
    modals.When<QFileDialog>([&](QFileDialog* dialog) {
        openFolder = dialog->directory().absolutePath();
        dialog->reject();
    });
    // A rejected open dialog gives no file name; only its starting folder matters here.
    EXPECT_EQ(ui_.ChooseOpenFileName(), std::nullopt);
    EXPECT_EQ(openFolder, QDir(files.path()).absolutePath());
}

// What a window shows with no settings at all.
struct Defaults {
    QSize mainWindowSize;
    QList<int> deviceListWidths;
    QList<int> reportListWidths;
    QString fileDialogFolder;
};

TEST_F(RememberedSettings, MissingUnreadableOrNonsenseSettingsGiveTheDefaults) {
    // Builds a fresh main window and reads its size and list widths. It then opens a report window
    // to read its widths and port, and deletes it. Finally it rejects one open dialog to record
    // the folder the dialog started in.
    const auto observe = [this] {
        Defaults seen;
        MainWindow window(state_, ui_);
        seen.mainWindowSize = window.size();
        seen.deviceListWidths = ColumnWidths(*window.deviceList());
        ReportWindow* report = OpenReportWindow(window);
        if (report != nullptr) {
            seen.reportListWidths = ColumnWidths(*report->reportList());
            EXPECT_EQ(report->portEdit()->text(), "16800");
            delete report;
        }
        modals.When<QFileDialog>([&seen](QFileDialog* dialog) {
            seen.fileDialogFolder = dialog->directory().absolutePath();
            dialog->reject();
        });
        (void)ui_.ChooseOpenFileName();
        return seen;
    };
    // The baseline every broken settings file must reproduce.
    const Defaults defaults = observe();  // no settings file at all

    const struct {
        const char* name;
        QByteArray contents;  // empty: the file is a folder, so it cannot be read
    } cases[] = {
        {"unreadable", {}},
        {"binary garbage", QByteArray("\x00\xff\xfe[\x01=\x02\n\x7f\x80", 10).repeated(40)},
        {"wrong types",
         "[mainWindow]\ngeometry=@Rect(wide tall)\nmaximized=perhaps\n"
         "deviceListColumnWidths=wide, narrow, \"\", 1e3\n"
         "[reportWindow]\nlistenerPort=sixteen\ncolumnWidths=@Variant(\\0\\0\\0\\x7f)\n"
         "[files]\nlastFolder=@ByteArray(\\xff\\xfe)\n"},
        {"out of range",
         "[mainWindow]\ngeometry=10, 10, -700, -480\n"
         "deviceListColumnWidths=-40, -1, 99999, -2147483648, 2147483648\n"
         "[reportWindow]\nlistenerPort=0\ncolumnWidths=-5, -5, -5\n"
         "[files]\nlastFolder=relative/folder\n"},
        {"port above 65535, geometry off every screen, folder gone",
         "[mainWindow]\ngeometry=5000, 4000, 700, 480\n"
         "[reportWindow]\nlistenerPort=65536\n"
         "[files]\nlastFolder=/no/such/kvr/folder\n"},
        {"geometry above the screen, absurd size",
         "[mainWindow]\ngeometry=40, -900, 700, 480\n"
         "[reportWindow]\nlistenerPort=-16800\n"},
        {"absurd size", "[mainWindow]\ngeometry=0, 0, 99999999, 99999999\n"},
    };
    // Each case gets its own empty folder. Empty contents put a folder at the settings path, so
    // the file cannot be read. Every value seen must equal the baseline: no remembered port and no
    // main-window placement.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UseFreshSettingsFolder();
        if (c.contents.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(SettingsFile()));
        } else {
            WriteSettingsFile(c.contents);
        }
        const Defaults seen = observe();
        EXPECT_EQ(seen.mainWindowSize, defaults.mainWindowSize);
        EXPECT_EQ(seen.deviceListWidths, defaults.deviceListWidths);
        EXPECT_EQ(seen.reportListWidths, defaults.reportListWidths);
        EXPECT_EQ(seen.fileDialogFolder, defaults.fileDialogFolder);
        // Whether the port is text, 0, 65536 or negative, it must read as 16800.
        EXPECT_EQ(settings::LoadListenerPort(), 16800);
        EXPECT_FALSE(settings::LoadMainWindowPlacement().has_value());
    }
}

}  // namespace
}  // namespace kvr
