#pragma once
// The rows of one listener window as a Qt table model. It is fed on the
// user-interface thread with the batches its listener hands out; the view
// paints only the rows it shows, so ten thousand rows stay cheap.

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

#include "report/core/report_listener.h"

namespace kvr {

class ReportTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ReportTableModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Updates the rows the batch names in place and appends its new rows.
    void ApplyBatch(const report::ReportBatch& batch);
    // Deletes all rows.
    void Clear();

    // Column widths of the list, in pixels.
    static int ColumnWidth(int column);

private:
    using RowTexts = std::array<QString, report::kReportColumnCount>;
    static RowTexts ToRowTexts(const report::ReportRowTexts& texts);

    std::vector<RowTexts> rows_;
};

}  // namespace kvr
