/*
 * Records the widths the user drags header columns to, so they can be read out, remembered and
 * applied again. An event filter on the header's viewport sets dragging_ between button press and
 * release. sectionResized then stores a width only while dragging_ is set and no ProgramResize
 * lives. Apply clears the record and sets widths under its own ProgramResize, so its
 * setColumnWidth calls are not recorded.
 */
#include "widgets/user_column_widths.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QTableView>

namespace kvr {
namespace {

// Widths beyond this are not a column anybody dragged to.
constexpr int kMaximumWidth = 4096;

}  // namespace

UserColumnWidths::UserColumnWidths(QTableView& list) : QObject(&list), list_(list) {
    setObjectName(QStringLiteral("userColumnWidths"));
    QHeaderView* header = list.horizontalHeader();
    // A resize counts as the user's while a button is down on the header (a
    // drag of a column's edge). A double click on an edge fits the column to
    // its contents again, and it follows them from then on.
    header->viewport()->installEventFilter(this);
    connect(header, &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { OnSectionResized(column, newWidth); });
    connect(header, &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) {
        if (column >= 0 && column < widths_.size()) widths_[column] = 0;
    });
}

UserColumnWidths& UserColumnWidths::Follow(QTableView& list) {
    // Of finds only a direct child with the object name set in the constructor, so a second call
    // returns that same object.
    if (UserColumnWidths* existing = Of(list)) return *existing;
    return *new UserColumnWidths(list);
}

UserColumnWidths* UserColumnWidths::Of(const QTableView& list) {
    return list.findChild<UserColumnWidths*>(QStringLiteral("userColumnWidths"),
                                             Qt::FindDirectChildrenOnly);
}

bool UserColumnWidths::IsLastColumn(int column) const {
    const QAbstractItemModel* model = list_.model();
    // Without a model every column counts as last, so nothing is recorded or applied.
    return model == nullptr || column >= model->columnCount() - 1;
}

QList<int> UserColumnWidths::Widths() const {
    const int columns = list_.model() ? list_.model()->columnCount() : 0;
    QList<int> widths = widths_;
    // Pads or cuts to the current column count: {120} with 3 columns gives {120, 0, 0}, and the
    // last entry is then forced to 0.
    widths.resize(columns, 0);
    if (columns > 0) widths.back() = 0;
    return widths;
}

void UserColumnWidths::Apply(const QList<int>& widths) {
    const ProgramResize own(this);
    widths_.clear();
    for (int column = 0; column < widths.size(); ++column) {
        const int width = widths[column];
        // Example: {0, 5000, 80} on 4 columns skips column 0 (zero) and column 1 (over
        // kMaximumWidth), then sets column 2 to 80.
        if (IsLastColumn(column) || width <= 0 || width > kMaximumWidth) continue;
        if (widths_.size() <= column) widths_.resize(column + 1, 0);
        widths_[column] = width;
        list_.setColumnWidth(column, width);
    }
}

void UserColumnWidths::OnSectionResized(int column, int newWidth) {
    if (programResizes_ > 0 || !dragging_ || IsLastColumn(column) || column < 0) return;
    if (newWidth <= 0 || newWidth > kMaximumWidth) return;
    if (widths_.size() <= column) widths_.resize(column + 1, 0);
    widths_[column] = newWidth;
}

bool UserColumnWidths::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            dragging_ = true;
            break;
        case QEvent::MouseButtonRelease:
            dragging_ = false;
            break;
        default:
            break;
    }
    // The event is not consumed, so the header still handles the press itself.
    return QObject::eventFilter(watched, event);
}

UserColumnWidths::ProgramResize::ProgramResize(UserColumnWidths* widths) : widths_(widths) {
    if (widths_) ++widths_->programResizes_;
}

UserColumnWidths::ProgramResize::~ProgramResize() {
    if (widths_) --widths_->programResizes_;
}

}  // namespace kvr
