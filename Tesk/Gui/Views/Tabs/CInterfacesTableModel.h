#pragma once

// CInterfacesTableModel: the interfaces table: one row per interface record id; every cell
// reads the record with the members of its column only. Six columns: model, name, active,
// status, port and bus load.

#include "Gui/recordModel/ARecordModel.h"

namespace P7742::GUI::Views::Tabs::InterfacesTab {

enum InterfaceColumn : int {
    ICOL_Model = 0,
    ICOL_Name = 1,
    ICOL_Active = 2,
    ICOL_Status = 3,
    ICOL_Port = 4,
    ICOL_Busload = 5,
    ICOL_Count = 6,
};

class CInterfacesTableModel : public ARecordModel
{
    Q_OBJECT

public:
    explicit CInterfacesTableModel(QObject *parent = nullptr);
    ~CInterfacesTableModel() override;

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Display and edit roles: the column's value; the bus load as "<n>%". Invalid for other
    // roles, a record that cannot be read and columns from 6 on (logged above 6).
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // "Active" is editable; "Name" too while the interface has two or more descriptions and
    // is not open.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;
};

} // namespace P7742::GUI::Views::Tabs::InterfacesTab
