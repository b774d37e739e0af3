// The amplifier table's columns, cells, flags and sort keys.
#include "CDevicesTableModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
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

bool knownAmplifierKind(int kind)
{
    return kind >= ACOL_Model && kind <= ACOL_Interface;
}

bool amplifierTable(TableId tableId)
{
    return tableId == TID_AmplifiersInProject || tableId == TID_UnassignedAmplifiers ||
        tableId == TID_ConnectedAmplifiers;
}

bool cellRole(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

} // namespace

CDevicesTableModel::CDevicesTableModel(TableId tableId, QObject *parent)
    : ARecordModel(tableId, parent)
{
}

CDevicesTableModel::~CDevicesTableModel() = default;

AmplifierColumn CDevicesTableModel::findACOLByColumn(int column) const
{
    return AmplifierColumn(m_columns.kindAt(column));
}

int CDevicesTableModel::findColumnByACOL(AmplifierColumn kind) const
{
    return m_columns.positionOf(kind);
}

void CDevicesTableModel::setColumnOrder(const QVector<int> &order)
{
    beginResetModel();
    m_columns.set(order);
    endResetModel();
}

int CDevicesTableModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return m_columns.count();
}

QString CDevicesTableModel::caption(int kind)
{
    return knownAmplifierKind(kind) ? tr(kAmplifierCaptions[kind - 1]) : QString();
}

QVariant CDevicesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    const QString text = caption(findACOLByColumn(section));
    return text.isEmpty() ? QVariant() : QVariant(text);
}

QVariant CDevicesTableModel::kindValue(int row, int kind) const
{
    if (!knownAmplifierKind(kind))
        return QVariant();
    CDeviceRecord record;
    if (!readRecord(record, uniqueId(row), kind))
        return QVariant();
    return record.columnValue(kind);
}

QVariant CDevicesTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || !cellRole(role))
        return QVariant();
    return kindValue(index.row(), findACOLByColumn(index.column()));
}

Qt::ItemFlags CDevicesTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return Qt::NoItemFlags;
    CDeviceRecord record;
    record.setValidMembers(CDeviceRecord::M_Flags);
    record.setUniqueId(QVariant(uniqueId(index.row())));
    Controller::AController *controller = CApplication::controller();
    if (!controller || !controller->getRecord(&record, nullptr) || !record.isEnabled())
        return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled;
}

bool CDevicesTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount())
        return false;
    const int kind = findACOLByColumn(index.column());
    if (!ARecordModel::setData(createIndex(index.row(), kind), value, role))
        return false;
    // The base announces the kind's index; the view shows the cell at its position.
    emit dataChanged(index, index);
    return true;
}

void CDevicesTableModel::sort(int column, Qt::SortOrder order)
{
    ARecordModel::sort(findACOLByColumn(column), order);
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
    CDeviceRecord *record = constructRecordIn<CDeviceRecord>(memory, size, __FILE__, __LINE__);
    if (record && memory)
        record->setValidMembers(0xffffffffffffULL);
    return record;
}

} // namespace P7742::GUI::Views::DeviceTable
