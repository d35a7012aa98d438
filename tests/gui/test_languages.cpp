// Every window in both interface languages: the main window, each page of
// the sheet (user and background), the dialogs and the report window show
// the texts of the chosen language, and no label or button text is wider
// than its control. Qt's own buttons follow the language too.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QStyle>
#include <QTranslator>
#include <set>

#include "app/about_dialog.h"
#include "res/version.h"
#include "app/config_file_dialogs.h"
#include "app/address_search_dialog.h"
#include "app/configuration_type_dialog.h"
#include "app/interface_language.h"
#include "app/main_window.h"
#include "app/password_dialog.h"
#include "app/qt_user_interface.h"
#include "app/remote_reset_dialog.h"
#include "app/save_changes_dialog.h"
#include "app/save_or_download_dialog.h"
#include "editor/configuration_sheet.h"
#include "report/report_window.h"
#include "res/text_ids.h"
#include "support/scoped_language.h"
#include "support/scripted_user_interface.h"
#include "widgets/qt_text.h"

namespace kvr {
namespace {

// True when any character lies in the CJK unified ideographs (U+4E00 to U+9FFF), CJK symbols and
// punctuation (U+3000 to U+303F) or halfwidth and fullwidth forms (U+FF00 to U+FFEF), so fullwidth
// punctuation alone counts as Chinese.
bool HasChinese(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3000 && u <= 0x303F) || (u >= 0xFF00 && u <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

// English texts of the table that differ from their Chinese text: none of
// them may appear in the Chinese interface.
std::set<QString> EnglishOnlyTexts() {
    std::set<QString> texts;
    for (const TextEntry& entry : TextTableEntries()) {
        // Entries with no English text are skipped, and a text that reads the same in both columns
        // is left out, so the Chinese interface may still show it.
        if (entry.english && QString::fromUtf8(entry.english) != QString::fromUtf8(entry.chinese)) {
            texts.insert(QString::fromUtf8(entry.english));
        }
    }
    return texts;
}

// A shown text, where it belongs, and whether it has to fit its control.
struct ShownText {
    // Holds the class name of the widget or action that shows the text; it is used only in failure
    // messages.
    QString text;
    QString where;
};

// Removes every '&' mnemonic marker, so "&Open" compares and measures as "Open", the way it is
// drawn.
QString Plain(QString text) { return text.remove(QLatin1Char('&')); }

// Every text of |root| and its children: window titles, labels, buttons,
// group titles, tabs, combo items and table headings.
std::vector<ShownText> TextsOf(QWidget* root) {
    std::vector<ShownText> texts;
    // Empty texts are dropped, so unnamed child widgets and blank labels add nothing to the list.
    const auto add = [&](const QString& text, const QObject* owner) {
        if (!text.isEmpty()) texts.push_back({text, owner->metaObject()->className()});
    };
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren returns descendants at any depth but never the root itself, so the root is
    // prepended to get its own window title.
    widgets.prepend(root);
    for (QWidget* widget : widgets) {
        // Only top-level windows contribute a title; the windowTitle of an embedded child is never
        // on screen.
        if (widget->isWindow()) add(widget->windowTitle(), widget);
        if (auto* label = qobject_cast<QLabel*>(widget)) add(label->text(), label);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) add(button->text(), button);
        if (auto* group = qobject_cast<QGroupBox*>(widget)) add(group->title(), group);
        if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            for (int i = 0; i < tabs->count(); ++i) add(tabs->tabText(i), tabs);
        }
        if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            for (int i = 0; i < combo->count(); ++i) add(combo->itemText(i), combo);
        }
        if (auto* table = qobject_cast<QTableView*>(widget)) {
            for (int i = 0; i < table->model()->columnCount(); ++i) {
                add(table->model()->headerData(i, Qt::Horizontal).toString(), table);
            }
        }
    }
    // Actions are objects, not widgets, so the widget scan above misses them; menu and shortcut
    // texts are collected here.
    for (QAction* action : root->findChildren<QAction*>()) add(action->text(), action);
    return texts;
}

void ExpectLanguage(QWidget* root, Language language) {
    // Built once per process on the first call, because the text table does not change between
    // windows or languages.
    static const std::set<QString> englishOnly = EnglishOnlyTexts();
    for (const ShownText& shown : TextsOf(root)) {
        if (language == Language::kEnglish) {
            EXPECT_FALSE(HasChinese(shown.text)) << shown.where.toStdString() << ": "
                                                 << shown.text.toStdString();
        } else {
            // Only whole texts that exactly match an English-only table entry are caught; English
            // spliced into a longer Chinese text through arg() would pass.
            EXPECT_EQ(englishOnly.count(shown.text), 0u) << shown.where.toStdString() << ": "
                                                         << shown.text.toStdString();
        }
    }
}

// No visible label, button or group title is wider than its control.
void ExpectTextsFit(QWidget* root) {
    for (QLabel* label : root->findChildren<QLabel*>()) {
        // Word-wrapped labels break lines instead of widening, and widgets hidden within root,
        // such as those on other tab pages, have no meaningful geometry, so both are skipped.
        if (!label->isVisibleTo(root) || label->wordWrap() || label->text().isEmpty()) continue;
        const int needed = label->fontMetrics().horizontalAdvance(Plain(label->text()));
        EXPECT_LE(needed, label->contentsRect().width())
            << "label " << label->text().toStdString() << " in " << root->metaObject()->className();
    }
    for (QAbstractButton* button : root->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(root) || button->text().isEmpty()) continue;
        // A button's sizeHint includes the style's padding and any icon, so it is a stricter bound
        // than the width of its text alone.
        EXPECT_LE(button->sizeHint().width(), button->width())
            << "button " << button->text().toStdString() << " in " << root->metaObject()->className();
    }
    for (QGroupBox* group : root->findChildren<QGroupBox*>()) {
        if (!group->isVisibleTo(root) || group->title().isEmpty()) continue;
        EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()) + 16, group->width())
            << "group " << group->title().toStdString();
    }
    // The device list fits every heading; the report list has widths of its own.
    if (auto* table = root->findChild<QTableView*>(QStringLiteral("deviceList"))) {
        for (int i = 0; i < table->model()->columnCount(); ++i) {
            const QString heading = table->model()->headerData(i, Qt::Horizontal).toString();
            // The heading's text with the style's margin on either side.
            const QHeaderView* header = table->horizontalHeader();
            // The margin is doubled for the left and right sides and is taken from the header's
            // own style and font, which may differ from the table's.
            const int margins =
                2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            // For example, a heading 40 pixels wide with a 4-pixel header margin needs a column at
            // least 48 pixels wide.
            EXPECT_LE(header->fontMetrics().horizontalAdvance(heading) + margins,
                      table->columnWidth(i))
                << "column " << heading.toStdString();
        }
    }
}

// Shows |window| so its layout is done, then checks it.
void CheckWindow(QWidget& window, Language language) {
    SCOPED_TRACE(window.metaObject()->className());
    // Widgets get their real sizes only once the window is shown and the pending layout events are
    // processed; without this, every fit check would measure default geometry.
    window.show();
    QApplication::processEvents();
    ExpectLanguage(&window, language);
    ExpectTextsFit(&window);
    window.hide();
}

// A parameterised fixture; each test below runs once per language listed in
// INSTANTIATE_TEST_SUITE_P.
class Languages : public ::testing::TestWithParam<Language> {};

TEST_P(Languages, MainWindowAndDialogs) {
    // Created before any window, so every widget below is built while the chosen language is in
    // effect.
    const testing::ScopedLanguage language(GetParam());
    AppState state;
    QtUserInterface ui(state);
    MainWindow window(state, ui);
    // Spot checks that particular text ids reach particular widgets, beyond the generic scans in
    // CheckWindow.
    EXPECT_EQ(window.searchButton()->text(), Tr(text::kSearchDevices));
    EXPECT_EQ(window.deviceList()->model()->headerData(1, Qt::Horizontal).toString(),
              Tr(text::kListName));
    CheckWindow(window, GetParam());

    AboutDialog about;
    CheckWindow(about, GetParam());
    // The version it names is the program's own.
    QStringList shown;
    for (const QLabel* label : about.findChildren<QLabel*>()) shown << label->text();
    // kAboutVersion is a format whose argument is the version, and the result must equal one
    // label's entire text. The next check only requires the version to appear somewhere, which
    // still holds if the label's wording changes.
    EXPECT_TRUE(shown.contains(Tr(text::kAboutVersion).arg(QString::fromUtf8(kVersion)))) << shown.join('|').toStdString();
    EXPECT_NE(shown.join('|').indexOf(QString::fromUtf8(kVersion)), -1);
    AddressSearchDialog address;
    CheckWindow(address, GetParam());
    ConfigurationTypeDialog type;
    CheckWindow(type, GetParam());
    // The password dialog gets a checker that accepts any password, since only its texts are
    // examined here.
    PasswordDialog password([](const std::string&) { return true; });
    CheckWindow(password, GetParam());
    RemoteResetDialog reset;
    CheckWindow(reset, GetParam());
    SaveChangesDialog changes;
    CheckWindow(changes, GetParam());
    SaveOrDownloadDialog choice(true);
    CheckWindow(choice, GetParam());
    ReportWindow report;
    CheckWindow(report, GetParam());
}

TEST_P(Languages, EverySheetPage) {
    const testing::ScopedLanguage language(GetParam());
    // Each mode gets fresh state and a fresh session built from an empty configuration, because
    // the user and background sheets show different pages.
    for (const ConfigurationMode mode : {ConfigurationMode::kUser, ConfigurationMode::kBackground}) {
        AppState state;
        EditSession session = EditSession::FromGateway(std::make_unique<CConfiguration>(), mode,
                                                       GatewayTarget{}, std::nullopt);
        test::ScriptedUserInterface ui;
        ConfigurationSheet sheet(state, session, std::nullopt, ui);
        sheet.show();
        QApplication::processEvents();
        auto* tabs = sheet.findChild<QTabWidget*>();
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->tabText(0), Tr(text::kEthernetPageTitle));
        for (int page = 0; page < tabs->count(); ++page) {
            SCOPED_TRACE(tabs->tabText(page).toStdString());
            // Each page is made current and events processed so its layout is done; the language
            // check scans the whole sheet, while the fit check covers only the page on show.
            tabs->setCurrentIndex(page);
            QApplication::processEvents();
            ExpectLanguage(&sheet, GetParam());
            ExpectTextsFit(tabs->currentWidget());
        }
        // The background page in its other work mode shows other labels.
        if (mode == ConfigurationMode::kBackground) {
            // This starts with the first radio button found and takes the custom-protocol one if
            // any button has that text.
            auto* custom = sheet.findChild<QRadioButton*>();
            for (QRadioButton* radio : sheet.findChildren<QRadioButton*>()) {
                if (radio->text() == Tr(text::kCustomProtocolRadio)) custom = radio;
            }
            // Clicking the custom-protocol radio switches the work mode, which changes labels on
            // the page, so both checks run again.
            custom->click();
            QApplication::processEvents();
            ExpectLanguage(&sheet, GetParam());
            ExpectTextsFit(tabs->currentWidget());
        }
        sheet.hide();
    }
}

TEST_P(Languages, QtOwnButtonsFollowTheLanguage) {
    const testing::ScopedLanguage language(GetParam());
    QApplication& app = *qApp;
    // The translators present beforehand are recorded so that only those added by this test are
    // removed at the end.
    const auto before = app.findChildren<QTranslator*>();
    ASSERT_TRUE(InstallQtTranslations(app, GetParam()));
    // The title and text do not matter; the standard button texts come from Qt's own catalogues
    // once they are installed.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("KVR-508"), QStringLiteral("x"),
                    QMessageBox::Ok | QMessageBox::Cancel | QMessageBox::Save);
    // Translated button texts may carry a mnemonic '&', so it is stripped before comparing.
    const QString ok = Plain(box.button(QMessageBox::Ok)->text());
    const QString cancel = Plain(box.button(QMessageBox::Cancel)->text());
    if (GetParam() == Language::kChinese) {
        EXPECT_TRUE(HasChinese(ok)) << ok.toStdString();
        EXPECT_TRUE(HasChinese(cancel)) << cancel.toStdString();
    } else {
        EXPECT_EQ(ok, QStringLiteral("OK"));
        EXPECT_EQ(cancel, QStringLiteral("Cancel"));
    }
    // QApplication::removeTranslator does not delete the object, so each translator this test
    // added is removed and then deleted, leaving the application as the next test expects.
    for (QTranslator* translator : app.findChildren<QTranslator*>()) {
        if (!before.contains(translator)) {
            app.removeTranslator(translator);
            delete translator;
        }
    }
    // The default locale goes back to C so that later tests do not inherit the language's locale.
    QLocale::setDefault(QLocale::c());
}

// The type column of the file dialogs: Qt's own catalogue leaves "Folder"
// and "inf File" in English, so the program names them itself.
TEST_P(Languages, FileDialogTypesFollowTheLanguage) {
    const testing::ScopedLanguage language(GetParam());
    for (QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        QFileDialog dialog;
        // The program's own setup functions are what give the dialog its type names, so each
        // accept mode is built through them.
        if (mode == QFileDialog::AcceptOpen) SetUpOpenConfigDialog(dialog);
        else SetUpSaveConfigDialog(dialog);
        const QAbstractFileIconProvider* names = dialog.iconProvider();
        ASSERT_NE(names, nullptr);
        // The temporary folder is a real directory. The .inf path does not have to exist, since
        // its type name is expected from the suffix "inf" alone.
        const QFileInfo folder(QDir::tempPath());
        const QFileInfo file(QStringLiteral("/nowhere/line7.inf"));
        EXPECT_EQ(names->type(folder), Tr(text::kFolderType));
        // kSuffixFileType is a format whose argument is the suffix, which gives the name for "inf"
        // files in the current language.
        EXPECT_EQ(names->type(file), Tr(text::kSuffixFileType).arg(QStringLiteral("inf")));
        if (GetParam() == Language::kChinese) {
            EXPECT_TRUE(HasChinese(names->type(folder)));
        } else {
            EXPECT_EQ(names->type(folder), QStringLiteral("Folder"));
        }
    }
}

// The name generator labels each instance "Chinese" or "English", so a failure names the language
// it ran in.
INSTANTIATE_TEST_SUITE_P(BothLanguages, Languages,
                         ::testing::Values(Language::kChinese, Language::kEnglish),
                         [](const auto& info) {
                             return std::string(info.param == Language::kChinese ? "Chinese" : "English");
                         });

}  // namespace
}  // namespace kvr
