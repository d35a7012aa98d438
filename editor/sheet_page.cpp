#include "editor/sheet_page.h"

#include <utility>

namespace kvr {

SheetPage::SheetPage(AppState& state, QString title, QWidget* parent)
    : QWidget(parent), state_(state), title_(std::move(title)) {}

bool SheetPage::Activate() {
    if (!created_) {
        created_ = true;
        Prepare();
    }
    return Load();
}

}  // namespace kvr
