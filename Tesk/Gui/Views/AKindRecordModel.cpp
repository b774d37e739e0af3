// The kind-ordered record model's columns, cells, edits and sort.
#include "AKindRecordModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/device.h"

namespace P7742::GUI::Views {

AKindRecordModel::AKindRecordModel(const QStringList &ids, TableId tableId, QObject *parent)
    : ARecordModel(ids, tableId, parent)
{
}

AKindRecordModel::~AKindRecordModel() = default;

void AKindRecordModel::setKinds(const QVector<int> &order)
{
    beginResetModel();
    m_columns.set(order);
    endResetModel();
}

int AKindRecordModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return m_columns.count();
}

QVariant AKindRecordModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    const QString text = kindCaption(kindAt(section));
    return text.isEmpty() ? QVariant() : QVariant(text);
}

bool AKindRecordModel::validCell(const QModelIndex &index) const
{
    return index.isValid() && index.model() == this && index.row() < rowCount();
}

QVariant AKindRecordModel::kindValue(int row, int kind) const
{
    if (!recordKind(kind))
        return QVariant();
    CTemporaryRecord temporary(*this);
    DataModel::ARecord *record = temporary.record();
    if (!record || !readRecord(*record, uniqueId(row), kind))
        return QVariant();
    return record->columnValue(kind);
}

QVariant AKindRecordModel::data(const QModelIndex &index, int role) const
{
    if (!validCell(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return kindValue(index.row(), kindAt(index.column()));
}

bool AKindRecordModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!validCell(index))
        return false;
    if (!ARecordModel::setData(createIndex(index.row(), kindAt(index.column())), value, role))
        return false;
    // The base announces the kind's index; the view shows the cell at its position.
    emit dataChanged(index, index);
    return true;
}

void AKindRecordModel::sort(int column, Qt::SortOrder order)
{
    ARecordModel::sort(kindAt(column), order);
}

bool AKindRecordModel::deviceEnabled(quint16 deviceId)
{
    Controller::AController *controller = CApplication::controller();
    return controller && controller->deviceEnabled(deviceId);
}

Qt::ItemFlags AKindRecordModel::rowFlags(const QModelIndex &index, bool enabled) const
{
    return validCell(index) && enabled ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace P7742::GUI::Views
