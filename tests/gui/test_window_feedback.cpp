// What the window tells the user besides its dialogs' own texts: the help
// window the manual falls back to, message boxes wide enough for their
// caption, the gateway a download writes to, and the tooltip of a clipped
// list cell.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextDocument>
#include <QTest>
#include <QToolTip>

#include "app/qt_user_interface.h"
#include "app/save_or_download_dialog.h"
#include "gui/support/when_modal.h"
#include "res/gbk.h"
#include "widgets/help.h"
#include "widgets/list_columns.h"
#include "widgets/message_box.h"

namespace kvr {
namespace {

TEST(HelpWindow, ShowsTheManualWithItsPicturesOrSaysItIsMissing) {
    struct Case {
        const char* file;
        const char* heading;  // text the shown manual contains
    };
    const Case cases[] = {
        {"KVR-508_V10_UM.html", "KVR-508"},
        {"KVR-508_V10_UM_EN.html", "KVR-508"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        // The manual's directory comes from the KVR_MANUAL_DIR macro, joined as a string literal
        // to "/", so each case names only a file inside that directory.
        const QString path = QStringLiteral(KVR_MANUAL_DIR "/") + k.file;
        auto* window = qobject_cast<QTextBrowser*>(ShowManualWindow(path));
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->isVisible());
        EXPECT_TRUE(window->toPlainText().contains(QString::fromUtf8(k.heading)));
        // Every picture the manual shows resolves to an image beside it.
        QTextDocument* document = window->document();
        int pictures = 0;
        // Every fragment of every block is visited, and only fragments with an image format count
        // as pictures.
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (!format.isImageFormat()) continue;
                ++pictures;
                const QString name = format.toImageFormat().name();
                // The image name is resolved against the browser's source URL, so a relative name
                // loads from the manual's own directory; a null QVariant means that picture could
                // not be loaded.
                const QVariant image = window->loadResource(QTextDocument::ImageResource,
                                                            window->source().resolved(QUrl(name)));
                EXPECT_FALSE(image.isNull()) << name.toStdString();
            }
        }
        // Without this, a manual whose pictures were all missing from the document would pass the
        // loop above with nothing checked.
        EXPECT_GT(pictures, 0);
    }
    // The same one window, now saying that the manual is missing.
    auto* missing = qobject_cast<QTextBrowser*>(ShowManualWindow(QStringLiteral("/nonexistent/KVR.html")));
    ASSERT_NE(missing, nullptr);
    // Only the prefix is checked: the file's base name followed by ": ". Whatever explanation
    // follows may change freely.
    EXPECT_TRUE(missing->toPlainText().startsWith(QStringLiteral("KVR.html: ")));
    // Closing it keeps the browser from staying visible into later tests.
    missing->close();
}

TEST(MessageBox, IsWideEnoughForItsCaption) {
    // An empty text and a two-letter one keep the body narrow, so the box's width depends on its
    // caption alone.
    for (const char* text : {"", "OK"}) {
        int boxWidth = 0;
        int captionWidth = 0;
        // The handler is armed before the call, because ShowKvrMessage blocks until the box
        // closes. Accepting it lets the call return and the loop go on.
        testing::WhenModal<QMessageBox>([&](QMessageBox* box) {
            boxWidth = box->width();
            captionWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
            box->accept();
        });
        ShowKvrMessage(nullptr, QString::fromUtf8(text));
        // The margin of 100 pixels above the caption's advance leaves room for the title bar's own
        // buttons and icon.
        EXPECT_GT(boxWidth, captionWidth + 100) << text;
    }
}

TEST(SaveOrDownloadChoice, NamesTheGatewayTheDownloadWritesTo) {
    struct Case {
        const char* what;
        std::string address;
        std::string name;
        QString expected;  // empty: the line is hidden
    };
    const Case cases[] = {
        {"named gateway", "127.0.0.2", "gw-one", QString::fromUtf8("下载目标：gw-one (127.0.0.2)")},
        {"unnamed gateway", "127.0.0.2", "", QString::fromUtf8("下载目标：127.0.0.2")},
        {"nothing selected", "", "gw-one", QString()},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        AppState state;
        state.devices.push_back({.foundAtAddress = true,
                                 .name = k.name,
                                 .address = "127.0.0.2",
                                 .mac = {0x00, 0x1C, 0x50, 0x00, 0x00, 0x02},
                                 .firmwareMajor = 1,
                                 .firmwareMinor = 2});
        // Index 0 of state.devices is the single record pushed above.
        state.downloadTarget = 0;
        state.selectedAddress = k.address;
        QtUserInterface ui(state);
        QString shown;
        bool visible = false;
        testing::WhenModal<SaveOrDownloadDialog>([&](SaveOrDownloadDialog* dialog) {
            // The label is found by its object name, so renaming that object in the dialog fails
            // this assertion.
            auto* target = dialog->findChild<QLabel*>(QStringLiteral("downloadTarget"));
            ASSERT_NE(target, nullptr);
            shown = target->text();
            visible = target->isVisible();
            dialog->reject();
        });
        // Rejecting the dialog makes the choice come back as no value.
        EXPECT_EQ(ui.ChooseSaveOrDownload(true), std::nullopt);
        // The text is compared only when the line is shown, because a hidden label's text is not
        // part of the rule.
        EXPECT_EQ(visible, !k.expected.isEmpty());
        if (visible) {
            EXPECT_EQ(shown, k.expected);
        }
    }
}

TEST(ListToolTips, AClippedCellShowsItsWholeTextAndAFittingOneNone) {
    QTableWidget list(1, 2);
    list.setHorizontalHeaderLabels({QStringLiteral("A"), QStringLiteral("B")});
    const QString longText = QStringLiteral("00-1C-50-00-00-02 and a long note");
    list.setItem(0, 0, new QTableWidgetItem(longText));
    list.setItem(0, 1, new QTableWidgetItem(QStringLiteral("x")));
    // With stretching off, the widths set below stay as they are. Forty pixels clip the long text,
    // while eighty fit "x".
    list.horizontalHeader()->setStretchLastSection(false);
    list.setColumnWidth(0, 40);
    list.setColumnWidth(1, 80);
    ShowClippedTextsInToolTips(list);
    list.resize(300, 120);
    list.show();
    // Until the window is exposed, visualRect and the tooltip machinery have no real geometry to
    // work with.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    const auto hoverOver = [&](int column) {
        const QRect cell = list.visualRect(list.model()->index(0, column));
        // This is a synthetic ToolTip help event at the cell's centre. Its global position is
        // mapped from viewport coordinates, as a hover pause would deliver it.
        QHelpEvent help(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list.viewport(), &help);
    };
    hoverOver(0);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), longText);
    hoverOver(1);  // the tip fades out over a moment
    // The condition is polled for up to 2000 ms instead of being checked at once.
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 2000));
}

}  // namespace
}  // namespace kvr
