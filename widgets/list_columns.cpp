#include "widgets/list_columns.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QStyleOptionViewItem>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>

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
    QHeaderView* header = list.horizontalHeader();
    // Stretching is switched off while measuring, or the last column would
    // keep the width it was stretched to.
    header->setStretchLastSection(false);
    list.resizeColumnsToContents();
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
