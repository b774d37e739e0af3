#pragma once

// CDevicesTableModel: the amplifier table: one row per device id (as text), the columns in
// the order the host sets (kinds of AmplifierColumn); every cell, flag and sort key reads the
// device's record with only the member it needs. Input and output modes show as numbers.

#include "Gui/Views/CColumnOrder.h"
#include "Gui/recordModel/ARecordModel.h"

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

class CDevicesTableModel : public ARecordModel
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
    void setColumnOrder(const QVector<int> &order);
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Horizontal display role: the kind's caption; nothing for the vertical header, an
    // unknown kind or another role.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Display and edit roles: the kind's value of the row's device; invalid when the read
    // fails or the kind is unknown.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Selectable and enabled while the device exists and is enabled; nothing otherwise.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Writes the cell's kind of the row through the facade.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Sorts the rows by the key of the kind shown at the position.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The key of a kind (not a position). Amplifier tables (5 to 7): the remote id with a
    // two-digit subnet, the modes by the text the model shows.
    QString sortingString(int row, int kind) const override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;

    // The kind's caption; empty for an unknown kind.
    static QString caption(int kind);

protected:
    // The kind's value of the device: one read with the kind's member only.
    QVariant kindValue(int row, int kind) const;

private:
    CColumnOrder m_columns;
};

} // namespace P7742::GUI::Views::DeviceTable
