// The record model's rows, cell reads and edits (its sorts: ARecordModelSort.cpp).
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
    // A table: the rows have no children.
    return parent.isValid() ? 0 : m_ids.count();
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
    forgetPendingRows(row, count);
    m_sortKeys.removeRows(row, count);
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    const int end = row + count;
    if (m_rowOfValid) {
        // An identifier whose first row goes is found again after the gap, or not at all.
        QStringList firstGone;
        for (int r = row; r < end; ++r) {
            const auto held = m_rowsOf.find(m_ids.at(r));
            if (held == m_rowsOf.end())
                continue;
            if (--held->rows == 0)
                m_rowsOf.erase(held);
            else if (held->firstSlot == m_slotOfRow[std::size_t(r)])
                firstGone << held.key();
            m_rowOfSlot[std::size_t(m_slotOfRow[std::size_t(r)])] = -1;
        }
        for (const QString &id : qAsConst(firstGone)) {
            // Rows of it are left (all after the gap) unless the gap held the others too.
            const auto held = m_rowsOf.find(id);
            if (held != m_rowsOf.end())
                held->firstSlot = m_slotOfRow[std::size_t(m_ids.indexOf(id, end))];
        }
        m_slotOfRow.erase(m_slotOfRow.begin() + row, m_slotOfRow.begin() + end);
    }
    m_ids.erase(m_ids.begin() + row, m_ids.begin() + end);
    if (m_rowOfValid) {
        // The rows after the gap move up.
        for (int r = row; r < m_ids.count(); ++r)
            m_rowOfSlot[std::size_t(m_slotOfRow[std::size_t(r)])] = r;
    }
    endRemoveRows();
    return true;
}

bool ARecordModel::insertRowsEx(int row, int count, const QStringList &ids, const QModelIndex &parent)
{
    Q_UNUSED(parent)
    if (!insertableRows(row, count, ids))
        return false;
    row = settlePendingBeforeInsert(row, count, ids);
    m_sortKeys.insertRows(row);
    beginInsertRows(QModelIndex(), row, row + count - 1);
    const bool atEnd = row == m_ids.count();
    // The block in reverse list order, as inserting each identifier at row in turn leaves it.
    if (atEnd) {
        if (count > 1) // a single append grows the list by its own steps
            m_ids.reserve(m_ids.count() + count);
        for (int i = count - 1; i >= 0; --i)
            m_ids.append(ids.at(i));
    } else if (count == 1) {
        m_ids.insert(row, ids.first());
    } else {
        QStringList rows;
        rows.reserve(m_ids.count() + count);
        rows.append(m_ids.mid(0, row));
        for (int i = count - 1; i >= 0; --i)
            rows.append(ids.at(i));
        rows.append(m_ids.mid(row));
        m_ids = std::move(rows);
    }
    if (m_rowOfValid && atEnd) {
        reserveIndexFor(count);
        for (int r = row; r < row + count; ++r)
            indexAppendedRow(r);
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

void ARecordModel::buildRowIndex() const
{
    const int rows = m_ids.count();
    m_rowsOf.clear();
    m_rowsOf.reserve(rows);
    m_slotOfRow.resize(std::size_t(rows));
    m_rowOfSlot.resize(std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        m_slotOfRow[std::size_t(row)] = row;
        m_rowOfSlot[std::size_t(row)] = row;
        const auto held = m_rowsOf.find(m_ids.at(row));
        if (held == m_rowsOf.end())
            m_rowsOf.insert(m_ids.at(row), { row, 1 });
        else
            ++held->rows;
    }
    m_rowOfValid = true;
    ++m_rowIndexBuilds;
}

void ARecordModel::reorderRowIndex(const QVector<int> &newOrder)
{
    // With an identifier on several rows its first row may change: that takes the rows' texts.
    if (!m_rowOfValid || m_rowsOf.size() != m_ids.count() || newOrder.count() != m_ids.count() ||
        m_slotOfRow.size() != std::size_t(m_ids.count())) {
        forgetRows();
        return;
    }
    // Each identifier keeps its slot: only the rows of the slots change, a pass over ints.
    std::vector<int> slotOfRow(m_slotOfRow.size());
    for (int row = 0; row < newOrder.count(); ++row)
        slotOfRow[std::size_t(row)] = m_slotOfRow[std::size_t(newOrder.at(row))];
    m_slotOfRow.swap(slotOfRow);
    for (int row = 0; row < newOrder.count(); ++row)
        m_rowOfSlot[std::size_t(m_slotOfRow[std::size_t(row)])] = row;
}

void ARecordModel::reserveIndexFor(int appended)
{
    // Grown by at least half at a time, so that rows appended one by one do not reallocate at each.
    const auto reserve = [appended](std::vector<int> &held) {
        const std::size_t needed = held.size() + std::size_t(appended);
        if (held.capacity() < needed)
            held.reserve(std::max(needed, held.capacity() + held.capacity() / 2));
    };
    reserve(m_rowOfSlot);
    reserve(m_slotOfRow);
    if (appended > 1 && m_rowsOf.capacity() < m_rowsOf.size() + appended)
        m_rowsOf.reserve(m_rowsOf.size() + appended);
}

void ARecordModel::indexAppendedRow(int row)
{
    if (!m_rowOfValid)
        return;
    // Slots of rows gone pile up; past twice the rows the index starts afresh when next asked.
    if (m_rowOfSlot.size() > 2 * std::size_t(m_ids.count()) + 64) {
        forgetRows();
        return;
    }
    const int slot = int(m_rowOfSlot.size());
    m_rowOfSlot.push_back(row);
    m_slotOfRow.push_back(slot);
    const auto held = m_rowsOf.find(m_ids.at(row));
    if (held == m_rowsOf.end())
        m_rowsOf.insert(m_ids.at(row), { slot, 1 });
    else
        ++held->rows;
}

int ARecordModel::firstRowOf(const QString &id) const
{
    if (!m_rowOfValid)
        buildRowIndex();
    const auto held = m_rowsOf.constFind(id);
    return held == m_rowsOf.constEnd() ? -1 : m_rowOfSlot[std::size_t(held->firstSlot)];
}

int ARecordModel::rowOfUniqueId(const QString &id) const
{
    return m_pendingRemovals.contains(id) ? -1 : firstRowOf(id);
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
    const int row = firstRowOf(oldId);
    if (row < 0)
        return false;
    m_ids[row] = newId;
    forgetRows();
    return true;
}

void ARecordModel::setIds(const QStringList &ids)
{
    m_pendingRemovals.clear();
    m_pendingRows = 0;
    m_pendingAppends.clear();
    m_pendingAppendCounts.clear();
    removeRows(0, rowCount());
    if (!m_ids.isEmpty()) {
        // A subclass may refuse to remove some rows (a device in the project); a new id list
        // still replaces them all, and attached views hear of it.
        beginRemoveRows(QModelIndex(), 0, m_ids.count() - 1);
        m_ids.clear();
        forgetRows();
        m_sortKeys.forget();
        endRemoveRows();
    }
    if (!ids.isEmpty())
        insertRowsEx(0, ids.count(), ids, QModelIndex());
}

void ARecordModel::appendIdLater(const QString &id)
{
    m_pendingAppends.append(id);
    ++m_pendingAppendCounts[id];
}

bool ARecordModel::forgetPendingAppend(const QString &id)
{
    const auto found = m_pendingAppendCounts.find(id);
    if (found == m_pendingAppendCounts.end())
        return false;
    if (--found.value() == 0)
        m_pendingAppendCounts.erase(found);
    return m_pendingAppends.removeOne(id);
}

bool ARecordModel::applyPendingAppends()
{
    QStringList ids;
    ids.reserve(m_pendingAppends.size());
    // In reverse order: a block stands in reverse list order.
    for (auto it = m_pendingAppends.crbegin(); it != m_pendingAppends.crend(); ++it) {
        if (rowOfUniqueId(*it) < 0)
            ids.append(*it);
    }
    m_pendingAppends.clear();
    m_pendingAppendCounts.clear();
    return !ids.isEmpty() && insertRowsEx(rowCount(), ids.count(), ids, QModelIndex());
}

bool ARecordModel::removeIdLater(const QString &id)
{
    if (m_pendingRemovals.contains(id) || rowOfUniqueId(id) < 0)
        return false;
    // A burst of removals is mostly a closing project's, which takes every row: the set is
    // sized for them at once instead of growing through a rebuild per doubling.
    if (m_pendingRemovals.isEmpty())
        m_pendingRemovals.reserve(m_ids.count());
    m_pendingRemovals.insert(id);
    if (rowCount() == m_ids.count()) {
        firstRowOf(id); // builds the index when it is stale
        m_pendingRows += m_rowsOf.value(id).rows;
    } else {
        for (int row = rowCount() - 1; row >= 0; --row)
            m_pendingRows += uniqueId(row) == id ? 1 : 0;
    }
    return true;
}

void ARecordModel::forgetPendingRows(int row, int count)
{
    if (m_pendingRemovals.isEmpty())
        return;
    for (int r = row; r < row + count; ++r)
        m_pendingRows -= m_pendingRemovals.contains(uniqueId(r)) ? 1 : 0;
}

int ARecordModel::settlePendingBeforeInsert(int row, int count, const QStringList &ids)
{
    if (m_pendingRemovals.isEmpty())
        return row;
    QSet<QString> back;
    for (int i = 0; i < count; ++i) {
        if (m_pendingRemovals.remove(ids.at(i)))
            back.insert(ids.at(i));
    }
    if (back.isEmpty())
        return row;
    // Their old rows go now (each run in one removal); those before the place move it up.
    const int rows = rowCount();
    std::vector<bool> going(std::size_t(rows), false);
    int before = 0;
    for (int r = 0; r < rows; ++r) {
        if (back.contains(uniqueId(r))) {
            going[std::size_t(r)] = true;
            --m_pendingRows;
            before += r < row ? 1 : 0;
        }
    }
    row -= before;
    removeMarkedRuns(going);
    return row;
}

void ARecordModel::applyPendingRemovals()
{
    if (m_pendingRemovals.isEmpty())
        return;
    const QSet<QString> gone = std::move(m_pendingRemovals);
    m_pendingRemovals.clear();
    m_pendingRows = 0;
    removeRuns(gone);
}

void ARecordModel::removeRuns(const QSet<QString> &gone)
{
    removeRunsWhere([this, &gone](int row) { return gone.contains(uniqueId(row)); });
}

void ARecordModel::removeRunsWhere(const std::function<bool(int row)> &gone)
{
    const int rows = rowCount();
    std::vector<bool> going(std::size_t(rows), false);
    for (int row = 0; row < rows; ++row)
        going[std::size_t(row)] = gone(row);
    removeMarkedRuns(going);
}

void ARecordModel::removeMarkedRuns(const std::vector<bool> &going)
{
    // From the last run up, so that the rows of the runs still to go keep their numbers.
    int end = int(going.size());
    while (end > 0) {
        while (end > 0 && !going[std::size_t(end - 1)])
            --end;
        int start = end;
        while (start > 0 && going[std::size_t(start - 1)])
            --start;
        if (start < end)
            removeRows(start, end - start); // a subclass may keep them: the runs before stay
        end = start;
    }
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

void ARecordModel::warnBlockTooSmall(const char *file, int line, std::size_t needed)
{
    if (needed == 0)
        qWarning("Given memory block is too small! %s %d", file, line);
    else
        qWarning("Given memory block is too small! %s %d. Needed: %ld", file, line, long(needed));
}

} // namespace P7742::GUI
