#pragma once
// The gateways of the last search as a Qt table model for the main window's
// list: one row a record, the columns of the list's headings. The texts are
// made once, when the records arrive, in the interface language; the view
// paints only the rows it shows.

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

#include "model/gateway_record.h"

namespace kvr {

class DeviceListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kColumnCount = 8;
    static constexpr int kAdapterColumn = 7;

    explicit DeviceListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    // Shows |devices| in place of the rows shown before.
    void SetDevices(const DeviceList& devices);
    // No rows.
    void Clear();

private:
    struct Row {
        std::array<QString, kColumnCount> texts;
        // The gateway's address lies outside its adapter's subnet: the
        // adapter cell says so in red (reading it will fail until one of the
        // two addresses changes).
        bool outsideAdapterSubnet = false;
    };

    std::vector<Row> rows_;
};

}  // namespace kvr
