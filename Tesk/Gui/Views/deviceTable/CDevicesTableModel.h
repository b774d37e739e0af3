#pragma once

// CDevicesTableModel: the amplifier table: one row per device id (as text), the columns in
// the order the host sets (kinds of AmplifierColumn); every cell, flag and sort key reads the
// device's record with only the member it needs. Input and output modes show as numbers.

#include "Gui/Views/AKindRecordModel.h"

namespace P7742::GUI::Views::DeviceTable {

// The kinds of the amplifier tables; each equals the device record's column number.
enum AmplifierColumn : int {
    ACOL_None = 0,
    ACOL_Model = 1,
    ACOL_Name = 2,
    ACOL_InputMode = 3,
    ACOL_OutputMode = 4,
    ACOL_Firmware = 5,
    ACOL_Id = 6,
    ACOL_Status = 7,
    ACOL_Interface = 8,
};

class CDevicesTableModel : public AKindRecordModel
{
    Q_OBJECT

public:
    explicit CDevicesTableModel(TableId tableId, QObject *parent = nullptr);
    ~CDevicesTableModel() override;

    // --- the column order ---
    // The kind shown at the position; ACOL_None outside the columns.
    AmplifierColumn findACOLByColumn(int column) const;
    // The first position of the kind; -1 when it is not shown.
    int findColumnByACOL(AmplifierColumn kind) const;
    void setColumnOrder(const QVector<int> &order) { setKinds(order); }

    // Selectable and enabled while the device exists and is enabled; nothing otherwise.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The key of a kind (not a position). Amplifier tables (5 to 7): the remote id with a
    // two-digit subnet, the modes by the text the model shows.
    QString sortingString(int row, int kind) const override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;

    // The kind's caption; empty for an unknown kind.
    QString kindCaption(int kind) const override;

protected:
    bool recordKind(int kind) const override;
};

} // namespace P7742::GUI::Views::DeviceTable
