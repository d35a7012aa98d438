#include "widgets/list_columns.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QStyleOptionViewItem>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QStyle>
#include <QTableView>
#include <QToolTip>

#include "widgets/user_column_widths.h"

namespace kvr {
namespace {

class ClippedTextToolTips : public QObject {
public:
    explicit ClippedTextToolTips(QTableView& list) : QObject(&list), list_(list) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) return false;
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = list_.indexAt(help->pos());
        if (index.isValid() && CellTextIsClipped(list_, index.row(), index.column())) {
            QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(),
                               list_.viewport(), list_.visualRect(index));
        } else {
            QToolTip::hideText();
        }
        (void)watched;
        return true;
    }

private:
    QTableView& list_;
};

}  // namespace

void FitColumnsToContents(QTableView& list) {
    UserColumnWidths* userWidths = UserColumnWidths::Of(list);
    const UserColumnWidths::ProgramResize own(userWidths);
    QHeaderView* header = list.horizontalHeader();
    // Stretching is switched off while measuring, or the last column would
    // keep the width it was stretched to.
    header->setStretchLastSection(false);
    // Measured with the fonts the list will be shown with, also before it is
    // shown for the first time.
    list.ensurePolished();
    header->ensurePolished();
    list.resizeColumnsToContents();
    // A heading keeps its margins on both sides, whatever the cells ask for.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    if (const QAbstractItemModel* model = list.model()) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QString heading = model->headerData(column, Qt::Horizontal).toString();
            const int needed = header->fontMetrics().horizontalAdvance(heading) + margins;
            if (list.columnWidth(column) < needed) list.setColumnWidth(column, needed);
        }
    }
    // Columns the user sized by hand keep their width.
    if (userWidths != nullptr) {
        const QList<int> widths = userWidths->Widths();
        for (int column = 0; column < widths.size(); ++column) {
            if (widths[column] > 0) list.setColumnWidth(column, widths[column]);
        }
    }
    header->setStretchLastSection(true);
}

void ShowClippedTextsInToolTips(QTableView& list) {
    list.viewport()->installEventFilter(new ClippedTextToolTips(list));
}

bool CellTextIsClipped(const QTableView& list, int row, int column) {
    const QAbstractItemModel* model = list.model();
    if (model == nullptr) return false;
    const QModelIndex index = model->index(row, column);
    if (!index.isValid()) return false;
    // The width the cell's delegate asks for: its text with the style's margins.
    QStyleOptionViewItem option;
    option.initFrom(list.viewport());
    option.font = list.font();
    option.fontMetrics = list.fontMetrics();
    const QAbstractItemDelegate* delegate = list.itemDelegateForIndex(index);
    if (delegate == nullptr) return false;
    return delegate->sizeHint(option, index).width() > list.columnWidth(column);
}

}  // namespace kvr
