#include "editor/sheet_page.h"

#include <utility>

namespace kvr {

SheetPage::SheetPage(EditSession& session, QString title, QWidget* parent)
    : QWidget(parent), session_(session), configuration_(&session.configuration()), title_(std::move(title)) {}

bool SheetPage::Activate() {
    if (!created_) {
        created_ = true;
        Prepare();
    }
    return Load();
}

}  // namespace kvr
