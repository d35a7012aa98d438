/*
 * Presents the listener's row texts to a Qt view. ApplyBatch converts each changed row to
 * QStrings. It refreshes rows already shown with one dataChanged range, then appends rows up to
 * the batch's tableSize between beginInsertRows and endInsertRows. data answers only display text
 * and centred alignment, and the headings come from translated text ids. Clear resets the model
 * for a new listening session.
 */
#include "report/report_table_model.h"

#include <algorithm>

#include "widgets/qt_text.h"
#include "res/text_ids.h"

namespace kvr {
namespace {

// One width and one heading per ReportColumn, in its order.
constexpr int kColumnWidths[report::kReportColumnCount] = {40, 75, 95, 115, 40, 100, 100};
constexpr TextId kColumnHeadings[report::kReportColumnCount] = {
    text::kReportColumnNumber, text::kReportColumnName,  text::kReportColumnAddress,
    text::kReportColumnMac,    text::kReportColumnTimes, text::kReportColumnPrevious,
    text::kReportColumnLatest};

}  // namespace

ReportTableModel::ReportTableModel(QObject* parent) : QAbstractTableModel(parent) {}

int ReportTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int ReportTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(report::kReportColumnCount);
}

QVariant ReportTableModel::data(const QModelIndex& index, int role) const {
    // Indexes outside the current rows and columns get an empty QVariant.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    if (role == Qt::DisplayRole) return rows_[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

QVariant ReportTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole) return Tr(kColumnHeadings[section]);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

int ReportTableModel::ColumnWidth(int column) {
    // Columns outside the table give width 0.
    return column >= 0 && column < static_cast<int>(report::kReportColumnCount) ? kColumnWidths[column] : 0;
}

ReportTableModel::RowTexts ReportTableModel::ToRowTexts(const report::ReportRowTexts& texts) {
    RowTexts row;
    for (std::size_t column = 0; column < texts.size(); ++column) {
        // The name is the gateway's GBK text; every other column is ASCII.
        row[column] = column == report::kColumnName ? FromGbk(texts[column])
                                                    : QString::fromLatin1(texts[column]);
    }
    return row;
}

void ReportTableModel::ApplyBatch(const report::ReportBatch& batch) {
    // oldSize splits the batch: rows below it already exist in the view and are changed, rows at
    // or past it must be inserted.
    const std::size_t oldSize = rows_.size();
    std::size_t firstChanged = oldSize;
    std::size_t lastChanged = 0;
    for (const report::ReportRowUpdate& update : batch.rows) {
        if (update.index >= oldSize) continue;
        rows_[update.index] = ToRowTexts(update.texts);
        firstChanged = std::min(firstChanged, update.index);
        lastChanged = std::max(lastChanged, update.index);
    }
    // One signal covers the span from the lowest to the highest changed row: changes at rows 3 and
    // 7 repaint rows 3 to 7, all columns.
    if (firstChanged < oldSize) {
        emit dataChanged(index(static_cast<int>(firstChanged), 0),
                         index(static_cast<int>(lastChanged), columnCount() - 1));
    }
    if (batch.tableSize > oldSize) {
        // The new rows are announced before the vector grows: a batch with tableSize 12 on 10 rows
        // inserts rows 10 and 11.
        beginInsertRows({}, static_cast<int>(oldSize), static_cast<int>(batch.tableSize) - 1);
        rows_.resize(batch.tableSize);
        for (const report::ReportRowUpdate& update : batch.rows) {
            // Any new index the batch does not name keeps empty texts.
            if (update.index >= oldSize && update.index < rows_.size()) {
                rows_[update.index] = ToRowTexts(update.texts);
            }
        }
        endInsertRows();
    }
}

void ReportTableModel::Clear() {
    // A reset rather than row removal, since every row goes at once.
    beginResetModel();
    rows_.clear();
    endResetModel();
}

}  // namespace kvr
