#include "editor/sheet_page.h"

#include <utility>

namespace kvr {

SheetPage::SheetPage(EditSession& session, QString title, QWidget* parent)
    : QWidget(parent), session_(session), configuration_(&session.configuration()), title_(std::move(title)) {}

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

}  // namespace kvr
