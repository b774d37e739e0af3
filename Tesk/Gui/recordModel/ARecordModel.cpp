// The record model's rows, cell reads, edits and sort.
#include "ARecordModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "DataModel/record.h"
#include "Gui/CGuiInterface.h"

#include <algorithm>

namespace P7742::GUI {

using DataModel::ARecord;

namespace {

bool servedRole(int role)
{
    return role == Qt::DisplayRole || role == Qt::EditRole;
}

} // namespace

ARecordModel::CTemporaryRecord::CTemporaryRecord(const ARecordModel &model)
    : m_record(model.constructRecord(m_buffer.bytes, sizeof(m_buffer.bytes)))
{
}

ARecordModel::CTemporaryRecord::~CTemporaryRecord()
{
    if (m_record)
        m_record->~ARecord();
}

ARecordModel::ARecordModel(TableId tableId, QObject *parent)
    : QAbstractTableModel(parent)
    , m_tableId(tableId)
{
}

ARecordModel::ARecordModel(const QStringList &ids, TableId tableId, QObject *parent)
    : QAbstractTableModel(parent)
    , m_tableId(tableId)
    , m_ids(ids)
{
}

ARecordModel::~ARecordModel() = default;

QStringList ARecordModel::ids() const
{
    QStringList list;
    const int rows = rowCount();
    list.reserve(rows);
    for (int row = 0; row < rows; ++row)
        list << uniqueId(row);
    return list;
}

int ARecordModel::rowCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return m_ids.count();
}

bool ARecordModel::readRecord(ARecord &record, const QString &id, int column)
{
    record.setValidMembers(record.columnValidMember(column));
    record.setUniqueId(QVariant(id));
    Controller::AController *controller = CApplication::controller();
    return controller && controller->getRecord(&record, nullptr);
}

QVariant ARecordModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.model() != this || !servedRole(role) || index.row() >= rowCount())
        return QVariant();
    CTemporaryRecord temporary(*this);
    ARecord *record = temporary.record();
    if (!record || !readRecord(*record, uniqueId(index.row()), index.column()))
        return QVariant();
    return record->columnValue(index.column());
}

bool ARecordModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.model() != this || index.row() >= rowCount() || !servedRole(role))
        return false;
    CApplication *app = CApplication::instance();
    if (auto *gui = app ? qobject_cast<CGuiInterface *>(app->guiInterface()) : nullptr)
        gui->setData(m_tableId, uniqueId(index.row()), index.column(), value);
    emit dataChanged(index, index);
    return true;
}

bool ARecordModel::removableRows(int row, int count) const
{
    return row >= 0 && count > 0 && row + count <= rowCount();
}

bool ARecordModel::insertableRows(int row, int count, const QStringList &ids) const
{
    return row >= 0 && count >= 1 && row <= rowCount() && count <= ids.count();
}

bool ARecordModel::removeRows(int row, int count, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (!removableRows(row, count))
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    const int end = row + count;
    if (m_rowOfValid) {
        // The rows after the gap move up; an identifier whose first row goes is found again
        // after the gap, or not at all.
        QStringList gone;
        for (auto it = m_rowOf.begin(); it != m_rowOf.end();) {
            if (it.value() >= end) {
                it.value() -= count;
                ++it;
            } else if (it.value() >= row) {
                gone << it.key();
                it = m_rowOf.erase(it);
            } else {
                ++it;
            }
        }
        for (const QString &id : qAsConst(gone)) {
            const int later = m_ids.indexOf(id, end);
            if (later >= 0)
                m_rowOf.insert(id, later - count);
        }
    }
    m_ids.erase(m_ids.begin() + row, m_ids.begin() + end);
    endRemoveRows();
    return true;
}

bool ARecordModel::insertRowsEx(int row, int count, const QStringList &ids, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (!insertableRows(row, count, ids))
        return false;
    beginInsertRows(QModelIndex(), row, row + count - 1);
    const bool atEnd = row == m_ids.count();
    for (int i = 0; i < count; ++i)
        m_ids.insert(row, ids.at(i));
    if (m_rowOfValid && atEnd) {
        for (int r = row; r < row + count; ++r) {
            if (!m_rowOf.contains(m_ids.at(r)))
                m_rowOf.insert(m_ids.at(r), r);
        }
    } else {
        forgetRows();
    }
    endInsertRows();
    return true;
}

QString ARecordModel::uniqueId(int row) const
{
    return row >= 0 && row < m_ids.count() ? m_ids.at(row) : QString();
}

const QHash<QString, int> &ARecordModel::rowsById() const
{
    if (!m_rowOfValid) {
        m_rowOf.clear();
        m_rowOf.reserve(m_ids.count());
        // Backwards, so that the first row of an identifier is the one kept.
        for (int row = m_ids.count() - 1; row >= 0; --row)
            m_rowOf.insert(m_ids.at(row), row);
        m_rowOfValid = true;
    }
    return m_rowOf;
}

int ARecordModel::rowOfUniqueId(const QString &id) const
{
    return rowsById().value(id, -1);
}

void ARecordModel::setUniqueId(int row, const QString &id)
{
    if (row >= 0 && row < m_ids.count()) {
        m_ids[row] = id;
        forgetRows();
    }
}

bool ARecordModel::replaceId(const QString &oldId, const QString &newId)
{
    const int row = rowsById().value(oldId, -1);
    if (row < 0)
        return false;
    m_ids[row] = newId;
    forgetRows();
    return true;
}

void ARecordModel::setIds(const QStringList &ids)
{
    removeRows(0, rowCount());
    if (!m_ids.isEmpty()) {
        // A subclass may refuse to remove some rows (a device in the project); a new id list
        // still replaces them all, and attached views hear of it.
        beginRemoveRows(QModelIndex(), 0, m_ids.count() - 1);
        m_ids.clear();
        forgetRows();
        endRemoveRows();
    }
    if (!ids.isEmpty())
        insertRowsEx(0, ids.count(), ids, QModelIndex());
}

QString ARecordModel::cellText(const QString &id, int column) const
{
    CTemporaryRecord temporary(*this);
    ARecord *record = temporary.record();
    if (!record || !readRecord(*record, id, column))
        return QString();
    return record->columnValue(column).toString();
}

QString ARecordModel::sortingString(int row, int column) const
{
    CTemporaryRecord temporary(*this);
    ARecord *record = temporary.record();
    if (!record || record->columnValidMember(column) == 0 || !readRecord(*record, uniqueId(row), column))
        return QString();
    return record->columnValue(column).toString();
}

bool ARecordModel::lessThan(const SortPair &a, const SortPair &b)
{
    return QString::localeAwareCompare(a.second, b.second) < 0;
}

bool ARecordModel::greaterThan(const SortPair &a, const SortPair &b)
{
    return QString::localeAwareCompare(a.second, b.second) > 0;
}

void ARecordModel::sortRows(Qt::SortOrder order, const std::function<QString(int row)> &text,
                            const std::function<void(const QVector<int> &newOrder)> &reorder)
{
    const int rows = rowCount();
    if (rows < 2)
        return;
    emit layoutAboutToBeChanged();
    const QModelIndexList persistent = persistentIndexList();

    QVector<SortPair> pairs;
    pairs.reserve(rows);
    for (int row = 0; row < rows; ++row)
        pairs.append(SortPair(row, text(row)));
    std::stable_sort(pairs.begin(), pairs.end(), order == Qt::AscendingOrder ? lessThan : greaterThan);

    QVector<int> newRowOf(rows);
    QVector<int> newOrder(rows);
    for (int position = 0; position < rows; ++position) {
        newRowOf[pairs.at(position).first] = position;
        newOrder[position] = pairs.at(position).first;
    }
    reorder(newOrder);

    QModelIndexList moved;
    moved.reserve(persistent.count());
    for (const QModelIndex &index : persistent)
        moved << this->index(newRowOf.value(index.row(), index.row()), index.column());
    changePersistentIndexList(persistent, moved);
    emit layoutChanged();
}

void ARecordModel::sort(int column, Qt::SortOrder order)
{
    sortRows(
        order, [this, column](int row) { return sortingString(row, column); },
        [this](const QVector<int> &newOrder) {
            QStringList ids;
            ids.reserve(newOrder.count());
            for (const int oldRow : newOrder)
                ids << m_ids.at(oldRow);
            m_ids = ids;
            forgetRows();
        });
}

void ARecordModel::warnBlockTooSmall(const char *file, int line, std::size_t needed)
{
    if (needed == 0)
        qWarning("Given memory block is too small! %s %d", file, line);
    else
        qWarning("Given memory block is too small! %s %d. Needed: %ld", file, line, long(needed));
}

} // namespace P7742::GUI
