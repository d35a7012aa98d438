#pragma once
// SheetPage: one tab of the configuration sheet (its two functions are
// defined with the sheet, which drives them). A page loads its fields
// from the working configuration and stores them back; the sheet decides
// when: Prepare once when the page is first shown, then Load each time it
// becomes the current tab and Store when it is left (and on OK for the
// current page). A page may refuse to be left, keeping the user on it. Pages
// hold no configuration data of their own: they work directly on the
// configuration of the edit session. OK and Cancel belong to the sheet.

#include <QString>
#include <QWidget>

#include "flow/edit_session.h"

namespace kvr {

class SheetPage : public QWidget {
    Q_OBJECT
public:
    SheetPage(EditSession& session, QString title, QWidget* parent = nullptr);

    // The tab text.
    const QString& title() const { return title_; }
    // True once the page has been shown (its Prepare has run).
    bool created() const { return created_; }

    // Makes the page current: Prepare on the first call, then Load. False
    // when the page refuses to become current.
    bool Activate();

    // Stores the fields into the working configuration as the page is left;
    // false keeps the user on the page.
    virtual bool Store() { return true; }

    // True when a field shows something other than what was loaded and has
    // not been stored yet (the page was not left since).
    virtual bool Edited() const { return false; }

    // Whether Enter on this page presses the sheet's OK.
    virtual bool EnterPressesOk() const { return true; }

protected:
    // Sets up what the page shows once (lists, texts, visibility by mode).
    virtual void Prepare() {}
    // Shows the working configuration's values; false refuses the page.
    virtual bool Load() { return true; }

    EditSession& session_;
    CConfiguration* configuration_;  // the session's configuration

private:
    QString title_;
    bool created_ = false;
};

}  // namespace kvr
