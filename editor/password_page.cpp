/*
 * The password tab. Each password has an entry and a confirmation edit, mirrored into the pair's
 * entry and confirmation strings by ControlsToMembers and MembersToControls, which every check and
 * Store call around their work. Leaving an entry edit checks its GBK length against 20 bytes and
 * empties an over-long entry; leaving a confirmation edit empties both boxes when they differ.
 * Store writes each pair through its member pointer into m_advance and refuses to leave the page
 * while a pair disagrees.
 */
#include "editor/password_page.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "widgets/qt_text.h"
#include "widgets/focus_checked_edit.h"
#include "res/text_ids.h"

namespace kvr {

namespace {

constexpr std::size_t kPasswordLimitBytes = 20;

FocusCheckedEdit* PasswordEdit(QWidget* parent) {
    auto* edit = new FocusCheckedEdit(parent);
    edit->setEchoMode(QLineEdit::Password);
    return edit;
}

QLabel* Label(QWidget* parent, TextId text) { return new QLabel(Tr(text), parent); }

// Fills |group| with a labelled password edit and, below it, the edit that
// confirms it.
void LayOutPasswordPair(QGroupBox* group, TextId label, FocusCheckedEdit*& entry,
                        FocusCheckedEdit*& confirmation) {
    entry = PasswordEdit(group);
    confirmation = PasswordEdit(group);
    auto* grid = new QGridLayout(group);
    grid->addWidget(Label(group, label), 0, 0);
    grid->addWidget(entry, 0, 1);
    grid->addWidget(Label(group, text::kConfirmPasswordLabel), 1, 0);
    grid->addWidget(confirmation, 1, 1);
}

}  // namespace

PasswordPage::PasswordPage(EditSession& session, UserInterface& ui, QWidget* parent)
    : SheetPage(session, Tr(text::kPasswordPageTitle), parent), ui_(ui) {
    // Member pointers into CAdvance pick the stored password each pair reads and writes, so one
    // set of methods serves both pairs.
    user_.stored = &CAdvance::m_strUserPassword;
    admin_.stored = &CAdvance::m_strAdminPassword;

    auto* notice = Label(this, text::kPasswordLimitNote);

    auto* userGroup = new QGroupBox(this);
    LayOutPasswordPair(userGroup, text::kUserPasswordLabel, user_.entryEdit, user_.confirmEdit);

    adminGroup_ = new QGroupBox(this);
    LayOutPasswordPair(adminGroup_, text::kAdminPasswordLabel, admin_.entryEdit, admin_.confirmEdit);

    lengthWarning_ = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addWidget(userGroup);
    layout->addWidget(adminGroup_);
    layout->addStretch(1);
    layout->addWidget(lengthWarning_);

    // Length is checked only from the entry edits and agreement only from the confirmation edits.
    connect(user_.entryEdit, &FocusCheckedEdit::focusLeft, this, [this] { CheckLength(user_); });
    connect(admin_.entryEdit, &FocusCheckedEdit::focusLeft, this, [this] { CheckLength(admin_); });
    connect(user_.confirmEdit, &FocusCheckedEdit::focusLeft, this, [this] { CheckAgreement(user_); });
    connect(admin_.confirmEdit, &FocusCheckedEdit::focusLeft, this,
            [this] { CheckAgreement(admin_); });
}

void PasswordPage::ControlsToMembers() {
    for (Pair* pair : {&user_, &admin_}) {
        pair->entry = pair->entryEdit->text();
        pair->confirmation = pair->confirmEdit->text();
    }
}

void PasswordPage::MembersToControls() {
    for (Pair* pair : {&user_, &admin_}) {
        pair->entryEdit->setText(pair->entry);
        pair->confirmEdit->setText(pair->confirmation);
    }
}

void PasswordPage::Prepare() {
    // The edits are filled by Load, which follows at once.
    adminGroup_->setVisible(session_.mode() == ConfigurationMode::kBackground);
}

// Both boxes of a pair start with the same loaded text, so an untouched pair agrees and Store
// hands it back to LoadedText.
bool PasswordPage::Load() {
    if (configuration_) {
        for (Pair* pair : {&user_, &admin_}) {
            pair->entry = pair->confirmation =
                pair->loaded.Load(configuration_->m_advance.*pair->stored);
        }
    }
    MembersToControls();
    return true;
}

void PasswordPage::CheckLength(Pair& pair) {
    ControlsToMembers();
    if (GbkLength(pair.entry.toStdString()) <= kPasswordLimitBytes) {
        lengthWarning_->clear();
        return;
    }
    // Only the entry is emptied; a non-empty confirmation is kept, so the pair disagrees until
    // retyped.
    lengthWarning_->setText(Tr(text::kPasswordTooLong));
    pair.entry.clear();
    MembersToControls();
}

void PasswordPage::CheckAgreement(Pair& pair) {
    ControlsToMembers();
    if (pair.entry != pair.confirmation) {
        ui_.ShowMessage(text::kPasswordsDiffer);
        pair.entry.clear();
        pair.confirmation.clear();
        MembersToControls();
    }
}

// Agreeing and non-empty stores through LoadedText; both empty clears the stored password and
// succeeds; disagreeing also clears it, empties both boxes, shows the message and returns false.
bool PasswordPage::StorePair(Pair& pair) {
    std::string& stored = configuration_->m_advance.*pair.stored;
    if (pair.entry == pair.confirmation && !pair.entry.isEmpty()) {
        stored = pair.loaded.Store(pair.entry);
        return true;
    }
    stored.clear();
    if (pair.entry == pair.confirmation) return true;
    ui_.ShowMessage(text::kPasswordsDiffer);
    pair.entry.clear();
    pair.confirmation.clear();
    MembersToControls();
    return false;
}

// Each box is compared with the loaded text, so retyping only the confirmation counts as an edit.
bool PasswordPage::Edited() const {
    for (const Pair* pair : {&user_, &admin_}) {
        if (pair->loaded.Edited(pair->entryEdit->text()) ||
            pair->loaded.Edited(pair->confirmEdit->text())) {
            return true;
        }
    }
    return false;
}

bool PasswordPage::Store() {
    if (!configuration_) return true;
    ControlsToMembers();
    // user_ is stored first; when it disagrees, && skips admin_, whose stored value stays as it
    // was.
    return StorePair(user_) && StorePair(admin_);
}

}  // namespace kvr
