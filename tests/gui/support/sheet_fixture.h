#pragma once
// A configuration sheet shown on the offscreen platform, driven through its
// real widgets: clicks on tabs and buttons, typing, focus changes. The pages'
// messages, the choice and the prompt go through a scripted user interface;
// any message box that still opens is closed and recorded.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "flow/app_state.h"
#include "editor/background_page.h"
#include "editor/configuration_sheet.h"
#include "editor/ethernet_page.h"
#include "editor/password_page.h"
#include "editor/report_page.h"
#include "editor/sheet_page.h"
#include "res/text_ids.h"
#include "widgets/focus_checked_edit.h"
#include "widgets/ip_address_edit.h"
#include "widgets/qt_text.h"
#include "gui/support/message_box_catcher.h"
#include "support/scripted_user_interface.h"

namespace kvr::test {

class SheetFixture : public ::testing::Test {
protected:
    // "保存" in the save-or-download choice writes to a scratch file.
    SheetFixture() { ui.saveFileName.fallback = saveFile_.string(); }
    ~SheetFixture() override {
        std::error_code error;
        std::filesystem::remove(saveFile_, error);
    }

    // Opens a sheet in |mode| on the working configuration (created with its
    // defaults when the test has not made one).
    void Open(ConfigurationMode mode) {
        state.configMode = mode;
        state.EnsureConfiguration();
        if (state.configCaption.empty()) {
            state.configCaption = Text(mode == ConfigurationMode::kUser ? text::kUserConfiguration
                                                                        : text::kBackgroundConfiguration);
            state.configurationFromGateway = true;
        }
        sheet = std::make_unique<ConfigurationSheet>(state, ui);
        sheet->SetHelpAction([this] { ++helpRequests; });
        catcher.SetWindow(sheet.get());
        sheet->show();
        ActivateWindow(sheet.get());
    }

    CConfiguration& config() { return *state.configuration; }

    // The pages in the order of their tabs; the background page exists in
    // background configuration only.
    EthernetPage* ethernetPage() { return PageAt<EthernetPage>(0); }
    PasswordPage* passwordPage() { return PageAt<PasswordPage>(1); }
    ReportPage* reportPage() { return PageAt<ReportPage>(2); }
    BackgroundPage* backgroundPage() { return PageAt<BackgroundPage>(3); }

    void EnsureActive() {
        QApplication::processEvents();
        if (!sheet->isActiveWindow()) ActivateWindow(sheet.get());
    }
    // Clicks on the tab of |index|.
    void ClickTab(int index) {
        EnsureActive();
        QTabBar* bar = sheet->tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
        QApplication::processEvents();
    }
    void Focus(QWidget* widget) {
        EnsureActive();
        widget->setFocus(Qt::MouseFocusReason);
        QApplication::processEvents();
    }
    // Puts the focus into |edit|, replaces its text by typing, and leaves the
    // focus there.
    void Type(QLineEdit* edit, const QString& text) {
        Focus(edit);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Chinese text arrives from an input method as a committed string.
        bool ascii = true;
        for (QChar ch : text) ascii = ascii && ch.unicode() < 0x80;
        if (ascii) {
            QTest::keyClicks(edit, text);
        } else {
            QInputMethodEvent commit;
            commit.setCommitString(text);
            QApplication::sendEvent(edit, &commit);
        }
    }
    // Moves the focus on with the Tab key.
    void PressTab() {
        EnsureActive();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Types |text| into |edit| and leaves it with the Tab key.
    void Enter(QLineEdit* edit, const QString& text) {
        Type(edit, text);
        PressTab();
    }
    // Clicks near the left edge, where every button, check box and radio
    // button reacts (a radio's text may end before its widget does).
    void Click(QAbstractButton* button) {
        EnsureActive();
        const QPoint point(std::min(10, button->width() / 2), button->height() / 2);
        QTest::mouseClick(button, Qt::LeftButton, {}, point);
        QApplication::processEvents();
    }
    void ClickOk() { Click(sheet->okButton()); }
    void ClickCancel() { Click(sheet->cancelButton()); }

    // The texts of the messages the pages showed through the user interface,
    // oldest first; TakeMessages empties the list.
    QStringList Messages() const {
        QStringList texts;
        for (const TextId id : ui.messages) texts << Tr(id);
        return texts;
    }
    QStringList TakeMessages() {
        QStringList texts = Messages();
        ui.messages.clear();
        return texts;
    }

    std::filesystem::path saveFile_ = std::filesystem::temp_directory_path() /
                                      ("kvr-sheet-" + std::to_string(::getpid()) + ".inf");
    AppState state;
    ScriptedUserInterface ui;
    MessageBoxCatcher catcher;
    std::unique_ptr<ConfigurationSheet> sheet;
    int helpRequests = 0;

private:
    template <typename Page>
    Page* PageAt(int index) {
        auto* page = qobject_cast<Page*>(sheet->page(index));
        EXPECT_NE(page, nullptr) << "tab " << index;
        return page;
    }
};

}  // namespace kvr::test
