#pragma once
// PasswordPage: the password page. Each password is typed twice; a pair is
// stored only when both entries agree. The administrator pair is shown only in
// background configuration (in user configuration it keeps the stored
// administrator password unchanged).

#include <QString>

#include "editor/sheet_page.h"
#include "widgets/loaded_text.h"
#include "flow/user_interface.h"

class QGroupBox;
class QLabel;

namespace kvr {

class FocusCheckedEdit;

class PasswordPage : public SheetPage {
    Q_OBJECT
public:
    PasswordPage(EditSession& session, UserInterface& ui, QWidget* parent = nullptr);

    FocusCheckedEdit* userPasswordEdit() const { return user_.entryEdit; }
    FocusCheckedEdit* userConfirmEdit() const { return user_.confirmEdit; }
    FocusCheckedEdit* adminPasswordEdit() const { return admin_.entryEdit; }
    FocusCheckedEdit* adminConfirmEdit() const { return admin_.confirmEdit; }
    // Holds the administrator pair; hidden in user configuration.
    QGroupBox* adminGroup() const { return adminGroup_; }
    // The line that says a typed password was too long.
    QLabel* lengthWarning() const { return lengthWarning_; }

    bool Store() override;
    // A box that shows other than the stored password (typed, or emptied by
    // a disagreeing pair) is an edit Cancel counts.
    bool Edited() const override;

protected:
    void Prepare() override;
    bool Load() override;

private:
    // One password typed twice: the entry and confirmation edits, the page's
    // members they exchange with, and the stored password of the pair.
    struct Pair {
        FocusCheckedEdit* entryEdit = nullptr;
        FocusCheckedEdit* confirmEdit = nullptr;
        QString entry;
        QString confirmation;
        std::string CAdvance::*stored = nullptr;
        LoadedText loaded;  // keeps stored bytes the user did not retype
    };

    void ControlsToMembers();
    void MembersToControls();
    void CheckLength(Pair& pair);
    void CheckAgreement(Pair& pair);
    // Stores an agreeing pair; false (after the message) when it disagrees.
    bool StorePair(Pair& pair);

    UserInterface& ui_;
    Pair user_;
    Pair admin_;
    QGroupBox* adminGroup_ = nullptr;
    QLabel* lengthWarning_ = nullptr;
};

}  // namespace kvr
