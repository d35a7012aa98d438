#include "editor/configuration_sheet.h"

#include <utility>

#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "flow/end_of_editing.h"
#include "widgets/dialog_buttons.h"
#include "widgets/help.h"
#include "widgets/qt_text.h"
#include "editor/ethernet_page.h"
#include "editor/password_page.h"
#include "editor/report_page.h"
#include "editor/background_page.h"
#include "res/text_ids.h"

namespace kvr {

// The pages' side of the sheet: the sheet decides when a page prepares and
// loads (SheetPage::Activate, called as its tab becomes current).
SheetPage::SheetPage(EditSession& session, QString title, QWidget* parent)
    : QWidget(parent),
      session_(session),
      configuration_(&session.configuration()),
      title_(std::move(title)) {}

bool SheetPage::Activate() {
    // What a page repairs as it shows stored values (a method it does not
    // know, an address text of the wrong shape) is no edit of the user's:
    // while nothing was edited, the repaired configuration is the one the
    // edits are measured against.
    const bool unchanged = !session_.Changed();
    if (!created_) {
        created_ = true;
        Prepare();
    }
    const bool shown = Load();
    if (unchanged) session_.MarkUnchanged();
    return shown;
}

ConfigurationSheet::ConfigurationSheet(AppState& state, EditSession& session,
                                       std::optional<GatewayTarget> downloadTarget,
                                       UserInterface& ui, QWidget* parent)
    : QDialog(parent),
      state_(state),
      session_(session),
      downloadTarget_(std::move(downloadTarget)),
      ui_(ui),
      helpAction_(&OpenManual) {
    setWindowTitle(FromGbk(session_.Caption()));
    // Modal to the main window only: the report windows stay usable.
    setWindowModality(Qt::WindowModal);
    setObjectName(QStringLiteral("configSheet"));

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(QStringLiteral("sheetTabs"));
    pages_.push_back(new EthernetPage(session_, ui_));
    pages_.push_back(new PasswordPage(session_, ui_));
    pages_.push_back(new ReportPage(session_));
    if (session_.mode() == ConfigurationMode::kBackground) {
        pages_.push_back(new BackgroundPage(session_));
    }
    for (SheetPage* page : pages_) tabs_->addTab(page, page->title());

    // Enter must never press a button of the sheet: the sheet handles it
    // (keyPressEvent).
    const ButtonRow buttons = MakeButtonRow(
        this, {Tr(text::kSheetOk), Tr(text::kSheetCancel), Tr(text::kSheetHelp)}, DefaultButton::kNone);
    okButton_ = buttons.buttons[0];
    cancelButton_ = buttons.buttons[1];
    helpButton_ = buttons.buttons[2];
    connect(okButton_, &QPushButton::clicked, this, &ConfigurationSheet::OnOk);
    connect(cancelButton_, &QPushButton::clicked, this, &ConfigurationSheet::reject);
    connect(helpButton_, &QPushButton::clicked, this, &ConfigurationSheet::OnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(buttons.box);

    // The Ethernet page is the start page.
    current_ = 0;
    currentPage()->Activate();
    connect(tabs_, &QTabWidget::currentChanged, this, &ConfigurationSheet::OnTabChanged);

    // The computed size, widened by 50 pixels at the same height; QDialog
    // centres the sheet over its owner when it is shown.
    adjustSize();
    computedSize_ = size();
    resize(computedSize_.width() + 50, computedSize_.height());
}

void ConfigurationSheet::ShowTab(int index) {
    switching_ = true;
    tabs_->setCurrentIndex(index);
    switching_ = false;
}

void ConfigurationSheet::OnTabChanged(int index) {
    if (switching_ || index == current_ || index < 0) return;
    // The tab widget has already switched; a page that refuses to be left, or
    // one that refuses to become current, puts the previous tab back.
    if (!currentPage()->Store() || !page(index)->Activate()) {
        ShowTab(current_);
        return;
    }
    current_ = index;
}

void ConfigurationSheet::OnOk() {
    if (finished_) return;
    if (!currentPage()->Store()) return;
    // A cancelled choice, a save that wrote nothing or a failed write keeps
    // the sheet open on the current page with the edits.
    if (!FinishEditing(state_, ui_, session_, downloadTarget_)) return;
    finished_ = true;
    accept();
}

void ConfigurationSheet::OnHelp() {
    if (helpAction_) helpAction_();
}

void ConfigurationSheet::reject() {
    if (!finished_) {
        // An edit on the current page that was not stored yet (its page was
        // not left) is a change as well, and is what a save keeps.
        if (currentPage()->Edited()) currentPage()->Store();
        // A save the user asked for that wrote nothing keeps the sheet and
        // the edits.
        if (!CancelEditing(state_, ui_, session_, downloadTarget_)) return;
        finished_ = true;
    }
    QDialog::reject();
}

void ConfigurationSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The focus moves to the page itself, so a focused field runs its
        // check; then Enter presses OK on every page but the Ethernet page.
        currentPage()->setFocus(Qt::OtherFocusReason);
        event->accept();
        if (currentPage()->EnterPressesOk()) OnOk();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kvr
