// The item record model's rows with their values.
#include "AItemRecordModel.h"

namespace P7742::GUI {

AItemRecordModel::AItemRecordModel(TableId tableId, QObject *parent)
    : ARecordModel(tableId, parent)
{
}

AItemRecordModel::AItemRecordModel(const QStringList &ids, TableId tableId, QObject *parent)
    : ARecordModel(tableId, parent)
{
    m_items.setIds(ids);
}

AItemRecordModel::~AItemRecordModel() = default;

int AItemRecordModel::rowCount(const QModelIndex &parent) const
{
    // A table: the rows have no children.
    return parent.isValid() ? 0 : m_items.count();
}

QVariant AItemRecordModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::UserRole)
        return ARecordModel::data(index, role);
    if (!index.isValid() || index.model() != this || index.row() >= m_items.count())
        return QVariant();
    return m_items.dataAt(index.row());
}

bool AItemRecordModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::UserRole)
        return ARecordModel::setData(index, value, role);
    if (!index.isValid() || index.model() != this || index.row() >= m_items.count())
        return false;
    m_items.setData(index.row(), value);
    return true;
}

bool AItemRecordModel::removeRows(int row, int count, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (!removableRows(row, count))
        return false;
    forgetPendingRows(row, count);
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_items.removeAt(row);
    endRemoveRows();
    return true;
}

bool AItemRecordModel::insertRowsEx(int row, int count, const QStringList &ids, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (!insertableRows(row, count, ids))
        return false;
    row = settlePendingBeforeInsert(row, count, ids);
    beginInsertRows(QModelIndex(), row, row + count - 1);
    for (int i = 0; i < count; ++i)
        m_items.insert(row, ids.at(i), QVariant(0));
    endInsertRows();
    return true;
}

QString AItemRecordModel::uniqueId(int row) const
{
    return row >= 0 && row < m_items.count() ? m_items.ids().at(row) : QString();
}

int AItemRecordModel::rowOfUniqueId(const QString &id) const
{
    return removalPending(id) ? -1 : m_items.indexOf(id);
}

void AItemRecordModel::setUniqueId(int row, const QString &id)
{
    if (row >= 0 && row < m_items.count())
        m_items.replaceId(row, id);
}

void AItemRecordModel::sort(int column, Qt::SortOrder order)
{
    // Each row's read starts from a fresh record, so a row that cannot be read sorts by the
    // empty text, never by what the previous row's read left behind.
    const QStringList ids = m_items.ids();
    sortRows(
        order, [this, &ids, column](int row) { return cellText(ids.at(row), column); },
        [this, &ids](const QVector<int> &newOrder) {
            QStringList sorted;
            sorted.reserve(newOrder.count());
            for (const int oldRow : newOrder)
                sorted << ids.at(oldRow);
            m_items.resort(sorted);
        });
}

// --- CItems ---

void AItemRecordModel::CItems::insert(int index, const QString &id, const QVariant &value)
{
    m_ids.insert(index, id);
    m_values.insert(index, value);
}

void AItemRecordModel::CItems::append(const QString &id)
{
    m_ids.append(id);
    m_values.append(QVariant());
}

void AItemRecordModel::CItems::removeAt(int index)
{
    m_ids.removeAt(index);
    m_values.removeAt(index);
}

void AItemRecordModel::CItems::clear()
{
    m_ids.clear();
    m_values.clear();
}

AItemRecordModel::CItems &AItemRecordModel::CItems::operator=(const QStringList &ids)
{
    m_ids = ids;
    m_values.clear();
    for (int i = 0; i < ids.count(); ++i)
        m_values.append(QVariant(0));
    return *this;
}

void AItemRecordModel::CItems::setIds(const QStringList &ids)
{
    m_ids = ids;
    m_values.clear();
    for (int i = 0; i < ids.count(); ++i)
        m_values.append(QVariant());
}

bool AItemRecordModel::CItems::resort(const QStringList &ids)
{
    QList<QVariant> values;
    values.reserve(ids.count());
    for (const QString &id : ids) {
        const int index = m_ids.indexOf(id);
        if (index < 0) {
            qWarning("Invalid list 'ids': The list contains other elements than the original list. Sort not possible. "
                     "(file %s line %d",
                     __FILE__, __LINE__);
            return false;
        }
        values.append(m_values.at(index));
    }
    m_ids = ids;
    m_values = values;
    return true;
}

} // namespace P7742::GUI
