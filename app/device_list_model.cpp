/*
 * Table model for the device list. SetDevices turns each gateway record into eight display strings
 * and an outside-subnet flag, all decoded from GBK once. data then serves those stored strings per
 * role, colours the adapter cell and gives it a tooltip when the flag is set. Both SetDevices and
 * Clear replace all rows inside a model reset.
 */
#include "app/device_list_model.h"

#include <QBrush>

#include "model/gateway_record_text.h"
#include "res/text_ids.h"
#include "widgets/qt_text.h"

namespace kvr {

DeviceListModel::DeviceListModel(QObject* parent) : QAbstractTableModel(parent) {}

int DeviceListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int DeviceListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumnCount;
}

QVariant DeviceListModel::data(const QModelIndex& index, int role) const {
    // Indexes outside the stored rows or columns get an empty QVariant rather than touching rows_.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= kColumnCount) return {};
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    const bool adapter = index.column() == kAdapterColumn;
    switch (role) {
        case Qt::DisplayRole:
            return row.texts[static_cast<std::size_t>(index.column())];
        case Qt::TextAlignmentRole:
            // The adapter column is left-aligned and all others are centred.
            return QVariant::fromValue(adapter ? Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter)
                                               : Qt::Alignment(Qt::AlignCenter));
        case Qt::ForegroundRole:
            // Dark red marks only the adapter cell of a gateway outside its adapter's subnet;
            // other cells keep the view's colour.
            if (adapter && row.outsideAdapterSubnet) return QBrush(Qt::darkRed);
            return {};
        case Qt::ToolTipRole:
            // The remark is long: the whole cell shows as a tooltip.
            if (adapter && row.outsideAdapterSubnet) return row.texts[kAdapterColumn];
            return {};
        default:
            return {};
    }
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnCount) return {};
    // Headings are translated on each request, so they follow the current interface language.
    if (role == Qt::DisplayRole) return Tr(text::kDeviceListHeadings[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

void DeviceListModel::SetDevices(const DeviceList& devices) {
    // The reset bracket makes attached views drop every cached row before the vector is rebuilt.
    beginResetModel();
    rows_.clear();
    rows_.reserve(devices.size());
    for (const GatewayRecord& record : devices) {
        Row row;
        // DeviceRowTexts fills the first seven columns; the adapter column, 7, is filled
        // separately on the next line from AdapterCellText.
        const std::array<std::string, 7> cells = DeviceRowTexts(record);
        for (std::size_t column = 0; column < cells.size(); ++column) {
            row.texts[column] = FromGbk(cells[column]);
        }
        row.texts[kAdapterColumn] = FromGbk(AdapterCellText(record));
        row.outsideAdapterSubnet = record.outsideAdapterSubnet;
        rows_.push_back(std::move(row));
    }
    endResetModel();
}

void DeviceListModel::Clear() {
    beginResetModel();
    // Clearing also happens inside a reset, so views show no rows afterwards.
    rows_.clear();
    endResetModel();
}

}  // namespace kvr
