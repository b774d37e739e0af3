// The amplifier table's columns, cells, flags and sort keys.
#include "CDevicesTableModel.h"

#include "DataModel/device.h"

namespace P7742::GUI::Views::DeviceTable {

using DataModel::CDeviceRecord;

static_assert(sizeof(CDeviceRecord) <= ARecordModel::RecordBufferSize &&
                  alignof(CDeviceRecord) <= alignof(ARecordModel::RecordBuffer),
              "a device record fits the cell read's buffer");

namespace {

constexpr const char *kAmplifierCaptions[] = {
    QT_TRANSLATE_NOOP("CDevicesTableModel", "Model"),     QT_TRANSLATE_NOOP("CDevicesTableModel", "Name"),
    QT_TRANSLATE_NOOP("CDevicesTableModel", "Input mode"), QT_TRANSLATE_NOOP("CDevicesTableModel", "Output mode"),
    QT_TRANSLATE_NOOP("CDevicesTableModel", "Firmware"),  QT_TRANSLATE_NOOP("CDevicesTableModel", "ID"),
    QT_TRANSLATE_NOOP("CDevicesTableModel", "Status"),    QT_TRANSLATE_NOOP("CDevicesTableModel", "Interface"),
};

bool amplifierTable(TableId tableId)
{
    return tableId == TID_AmplifiersInProject || tableId == TID_UnassignedAmplifiers ||
        tableId == TID_ConnectedAmplifiers;
}

} // namespace

CDevicesTableModel::CDevicesTableModel(TableId tableId, QObject *parent)
    : AKindRecordModel(QStringList(), tableId, parent)
{
}

CDevicesTableModel::~CDevicesTableModel() = default;

AmplifierColumn CDevicesTableModel::findACOLByColumn(int column) const
{
    return AmplifierColumn(kindAt(column));
}

int CDevicesTableModel::findColumnByACOL(AmplifierColumn kind) const
{
    return positionOf(kind);
}

bool CDevicesTableModel::recordKind(int kind) const
{
    return kind >= ACOL_Model && kind <= ACOL_Interface;
}

QString CDevicesTableModel::kindCaption(int kind) const
{
    return recordKind(kind) ? tr(kAmplifierCaptions[kind - 1]) : QString();
}

Qt::ItemFlags CDevicesTableModel::flags(const QModelIndex &index) const
{
    bool ok = false;
    const uint deviceId = uniqueId(index.row()).toUInt(&ok);
    return rowFlags(index, validCell(index) && ok && deviceId <= 0xFFFF && deviceEnabled(quint16(deviceId)));
}

QString CDevicesTableModel::sortingString(int row, int kind) const
{
    if (!amplifierTable(type()))
        return ARecordModel::sortingString(row, kind);
    switch (kind) {
    case ACOL_Id: {
        CDeviceRecord record;
        if (!readRecord(record, uniqueId(row), kind))
            return QString();
        const QString text = record.columnValue(kind).toString();
        const bool oneDigitSubnet = record.remId().isValidId() && record.remId().subnet() < 10;
        return oneDigitSubnet ? QLatin1Char('0') + text : text;
    }
    case ACOL_InputMode:
    case ACOL_OutputMode: {
        // Through the virtual data: the plain-text models sort by the mode names.
        const int position = findColumnByACOL(AmplifierColumn(kind));
        return data(index(row, position), Qt::DisplayRole).toString();
    }
    default:
        return ARecordModel::sortingString(row, kind);
    }
}

DataModel::ARecord *CDevicesTableModel::constructRecord(void *memory, std::size_t size) const
{
    return constructTableRecord<CDeviceRecord>(memory, size, __FILE__, __LINE__);
}

} // namespace P7742::GUI::Views::DeviceTable
