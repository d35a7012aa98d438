/*
 * Activate runs OnInitDialog once, on the first activation, then OnSetActive each time and returns
 * its result.
 */
#include "editor/property_page.h"

#include <utility>

namespace kvr {

CPropertyPage::CPropertyPage(AppState& state, QString title, QWidget* parent)
    : QWidget(parent), state_(state), title_(std::move(title)) {}

bool CPropertyPage::Activate() {
    if (!created_) {
        created_ = true;
        OnInitDialog();
    }
    return OnSetActive();
}

}  // namespace kvr
