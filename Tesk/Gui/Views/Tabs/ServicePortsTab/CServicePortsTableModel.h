#pragma once

// CServicePortsTableModel: the service ports table (TableId 37): one row per service-port
// record (its port name), columns Port, Info, Model and Status.

#include "Gui/recordModel/ARecordModel.h"

namespace P7742::GUI::Views::Tabs::ServicePortsTab {

enum ServicePortsColumn : int {
    SPCOL_Port = 0,
    SPCOL_Info = 1,
    SPCOL_Model = 2,
    SPCOL_Status = 3,
    SPCOL_Count = 4,
};

class CServicePortsTableModel : public ARecordModel
{
    Q_OBJECT

public:
    explicit CServicePortsTableModel(QObject *parent = nullptr);
    ~CServicePortsTableModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Display and edit: the column's value of the port's record read with every member;
    // invalid when it cannot be read. Other roles: the record model's own.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;
};

} // namespace P7742::GUI::Views::Tabs::ServicePortsTab
