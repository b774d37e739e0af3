#pragma once

// Small record table models over the real device records for the table suites and the
// benchmark: a record model and an item model whose cells read device records, with the
// cells they flag editable chosen by the test.

#include "DataModel/device.h"
#include "Gui/recordModel/AItemRecordModel.h"

#include <functional>

namespace GuiTables {

using P7742::DataModel::ARecord;
using P7742::DataModel::CDeviceRecord;
using P7742::GUI::AItemRecordModel;
using P7742::GUI::ARecordModel;

// Device records seen through the test tables' columns: 0 the name, 1 the remote id, 2 a
// column without a record member.
class TableDeviceRecord : public CDeviceRecord
{
public:
    unsigned long long columnValidMember(int column) const override
    {
        switch (column) {
        case 0:
            return M_Name;
        case 1:
            return M_RemId;
        default:
            return 0;
        }
    }
    QVariant columnValue(int column) const override
    {
        return column == 0 ? QVariant(name()) : column == 1 ? QVariant(remId().toString()) : QVariant();
    }
};
static_assert(sizeof(TableDeviceRecord) <= ARecordModel::RecordBufferSize, "a device record fits a cell read");

// A record class too large for the cell read's buffer.
class OversizedRecord : public TableDeviceRecord
{
public:
    char padding[ARecordModel::RecordBufferSize] = {};
};

template<typename Record, int Columns = 3> class DeviceTableModel : public ARecordModel
{
public:
    explicit DeviceTableModel(P7742::GUI::TableId tableId = P7742::GUI::TID_None)
        : ARecordModel(tableId)
    {
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return Columns; }
    ARecord *constructRecord(void *memory, std::size_t size) const override
    {
        return constructRecordIn<Record>(memory, size, __FILE__, __LINE__);
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        const Qt::ItemFlags base = ARecordModel::flags(index);
        return editable && editable(index.row(), index.column()) ? base | Qt::ItemIsEditable : base;
    }
    // Cells the model flags editable; none without it.
    std::function<bool(int row, int column)> editable;
};
using DeviceModel = DeviceTableModel<TableDeviceRecord>;

template<typename Record = TableDeviceRecord, int Columns = 3> class DeviceItemTableModel : public AItemRecordModel
{
public:
    explicit DeviceItemTableModel(P7742::GUI::TableId tableId = P7742::GUI::TID_None)
        : AItemRecordModel(tableId)
    {
    }
    int columnCount(const QModelIndex & = QModelIndex()) const override { return Columns; }
    ARecord *constructRecord(void *memory, std::size_t size) const override
    {
        return constructRecordIn<Record>(memory, size, __FILE__, __LINE__);
    }
    CItems &items() { return m_items; }
};

using DeviceItemModel = DeviceItemTableModel<>;

} // namespace GuiTables
