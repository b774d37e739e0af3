#pragma once

// ARecordModel: the base of the record tables' models. One row per record identifier of one
// table; no record data is kept: every cell is read from the controller when the view asks
// (a temporary record built in place, filled with the column's members only), every edit goes
// to the GUI facade by table id. Sorting is by the text of a column, read afresh at every
// sort; only each text's collation key is kept from one sort to the next.

#include "TableId.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QHash>
#include <QPair>
#include <QSet>
#include <QStringList>

#include <cstddef>
#include <functional>
#include <new>
#include <vector>

namespace P7742::DataModel {
class ARecord;
}

namespace P7742::GUI {

class ARecordModel : public QAbstractTableModel
{
    Q_OBJECT
    Q_PROPERTY(int tableId READ type)

public:
    // The in-place buffer of a cell read: every record class a table builds with
    // constructRecord fits in it (each table's model asserts its own class).
    static constexpr std::size_t RecordBufferSize = 416;
    struct alignas(std::max_align_t) RecordBuffer
    {
        unsigned char bytes[RecordBufferSize];
    };

    explicit ARecordModel(TableId tableId, QObject *parent = nullptr);
    // The identifiers become the rows, in list order.
    ARecordModel(const QStringList &ids, TableId tableId, QObject *parent = nullptr);
    ~ARecordModel() override;

    // The identifiers of the rows, in row order.
    QStringList ids() const;
    TableId type() const { return m_tableId; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Display and edit roles: the column's value of the row's record; invalid when the index,
    // the role, the record or its read fails.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Display and edit roles: hands the value to the GUI facade and answers true with
    // dataChanged whatever the facade did, so the view reads back what the data model holds.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // False and nothing removed unless rows row ... row + count - 1 exist.
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // Stable, locale-aware sort by sortingString; persistent indexes follow their rows. The
    // layout change is told even when no row moves.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The same sort for a table kept in order while rows come (the sort after a burst of
    // appends): when no row moves, no layout change is told. With keptRowsAsSorted, the rows
    // that held their places since the last sort by the column are taken as they were then
    // (their texts not read again): only the rows added since are read and merged in.
    void resort(int column, Qt::SortOrder order, bool keptRowsAsSorted = false);
    // The rows whose texts the last sort read.
    int rowsReadBySort() const { return m_sortKeys.m_read; }
    // The times the index of rows by identifier was built from every row.
    int rowIndexBuilds() const { return m_rowIndexBuilds; }

    // A new record of the table's class: on the heap (the caller owns it) with a null memory,
    // else inside memory when size is enough for it, else null (logged).
    virtual DataModel::ARecord *constructRecord(void *memory, std::size_t size) const = 0;
    // Inserts rows for the first count identifiers, each at row in turn, so that the block
    // stands in reverse list order. False for a bad position or count, or a list shorter
    // than count.
    virtual bool insertRowsEx(int row, int count, const QStringList &ids, const QModelIndex &parent = QModelIndex());
    // Empty outside the rows.
    virtual QString uniqueId(int row) const;
    // The first row with the identifier; -1 when none.
    virtual int rowOfUniqueId(const QString &id) const;
    // No signal; nothing for a row that does not exist.
    virtual void setUniqueId(int row, const QString &id);
    // The text a cell sorts by: the column's value as text; empty when the column has no
    // record member or the read fails.
    virtual QString sortingString(int row, int column) const;

    // The first row with oldId gets newId; false when none. No signal.
    bool replaceId(const QString &oldId, const QString &newId);
    // Removes every row, then inserts the list at row 0 (so it shows in reverse order).
    void setIds(const QStringList &ids);

    // A burst of removals (many records going at once): the rows of id go with those of the
    // other identifiers asked for until applyPendingRemovals, each run of contiguous rows in
    // one removal, so that a view walks its rows once per run rather than once per row. Until
    // then the rows stay (other changes of the rows work on them as they are) and read what the
    // data model holds, but rowOfUniqueId no longer finds the identifier; inserting it again
    // removes its old rows first, setIds forgets the burst. False when no row has id or it is
    // asked for already.
    bool removeIdLater(const QString &id);
    // Removes the rows asked for by removeIdLater, from the last run up.
    void applyPendingRemovals();
    // The rows that applyPendingRemovals would remove.
    int pendingRemovalRows() const { return m_pendingRows; }
    bool hasPendingRemovals() const { return !m_pendingRemovals.isEmpty(); }

    // A burst of additions (many records coming at once): the row of id joins those of the
    // other identifiers asked for until applyPendingAppends, which appends them all in one
    // insertion, in the order asked for. Until then rowCount and rowOfUniqueId do not count
    // them; forgetPendingAppend takes one back, setIds forgets the burst.
    void appendIdLater(const QString &id);
    bool isPendingAppend(const QString &id) const { return m_pendingAppendCounts.contains(id); }
    bool forgetPendingAppend(const QString &id);
    int pendingAppendRows() const { return m_pendingAppends.size(); }
    // Appends the rows asked for by appendIdLater, but for identifiers that have a row by now;
    // true when any row came.
    bool applyPendingAppends();

protected:
    // A record of the table built in a buffer by constructRecord and destroyed in place when
    // it goes; null (record() false) when it could not be built.
    class CTemporaryRecord
    {
    public:
        explicit CTemporaryRecord(const ARecordModel &model);
        ~CTemporaryRecord();
        CTemporaryRecord(const CTemporaryRecord &) = delete;
        CTemporaryRecord &operator=(const CTemporaryRecord &) = delete;
        DataModel::ARecord *record() const { return m_record; }

    private:
        RecordBuffer m_buffer;
        DataModel::ARecord *m_record = nullptr;
    };

    // What the warning of a too small block says besides the place.
    enum class BlockWarning {
        Place,          // "Given memory block is too small! <file> <line>"
        PlaceAndNeeded, // the same and ". Needed: <size of the record>"
    };
    // For constructRecord of a table: Record on the heap, in memory, or null with the warning.
    template<typename Record>
    static Record *constructRecordIn(void *memory, std::size_t size, const char *file, int line,
                                     BlockWarning warning = BlockWarning::Place)
    {
        if (!memory)
            return new Record();
        if (size < sizeof(Record)) {
            warnBlockTooSmall(file, line, warning == BlockWarning::PlaceAndNeeded ? sizeof(Record) : 0);
            return nullptr;
        }
        return new (memory) Record();
    }

    // Fills record with the column's members of the record id; false when the read fails.
    static bool readRecord(DataModel::ARecord &record, const QString &id, int column);
    // The column's value of the record id as text; empty when it cannot be read.
    QString cellText(const QString &id, int column) const;
    bool removalPending(const QString &id) const { return m_pendingRemovals.contains(id); }
    // For removeRows: the pending rows among row ... row + count - 1 are no longer counted.
    void forgetPendingRows(int row, int count);
    // For insertRowsEx: the old rows of pending identifiers among the first count of ids go
    // now; the place of the insert after that.
    int settlePendingBeforeInsert(int row, int count, const QStringList &ids);
    // The checks of removeRows and insertRowsEx.
    bool removableRows(int row, int count) const;
    bool insertableRows(int row, int count, const QStringList &ids) const;
    // Removes the rows for which gone(row) holds (asked once per row), one removal per run of
    // contiguous rows, from the last run up; a subclass's removeRows may keep a run.
    void removeRunsWhere(const std::function<bool(int row)> &gone);
    // The same for the rows marked in going (one flag per row).
    void removeMarkedRuns(const std::vector<bool> &going);
    // The sort both models share: texts by text(row), a stable sort, then reorder(the old
    // rows in their new order) between the layout signals (a vertical sort), persistent
    // indexes moved; reorder is not called when no row moves.
    void sortRows(Qt::SortOrder order, const std::function<QString(int row)> &text,
                  const std::function<void(const QVector<int> &newOrder)> &reorder);

private:
    // The collation keys of the rows as the last sort by one column left them, the row's text
    // beside each: a row whose text is the same at the next sort keeps its key. They follow
    // removals; rows inserted anywhere but at the end drop the keys of the rows from there
    // on. A key stands for its text only, so a key kept for the wrong row is never used.
    class CSortKeys
    {
    public:
        struct CKeyedText
        {
            QString text;
            QCollatorSortKey key;
        };
        void forget();
        void removeRows(int row, int count);
        void insertRows(int row);
        // The keys of rows 0 ... rows - 1 by text(row), those kept taken over where the text is
        // the same (trusted: those kept taken over unread); none are kept after it.
        std::vector<CKeyedText> take(int rows, const std::function<QString(int row)> &text, bool trusted = false);
        // Keeps keys (taken) in the rows' new order (the old rows in their new places).
        void keep(std::vector<CKeyedText> &keys, const QVector<int> &newOrder);

        std::vector<CKeyedText> m_keyed;
        int m_column = -1;
        int m_read = 0;
        bool m_trusted = false;
        QString m_locale;
    };

    // sortRows with the keys kept in kept (taken over and left in the new row order).
    void sortRowsKeyed(Qt::SortOrder order, const std::function<QString(int row)> &text,
                       const std::function<void(const QVector<int> &newOrder)> &reorder, CSortKeys &kept);
    // The layout signals of a vertical sort around reorder(newOrder), persistent indexes moved;
    // an empty order: no row moves.
    void applyOrder(const QVector<int> &newOrder, const std::function<void(const QVector<int> &newOrder)> &reorder);
    // needed 0: the place only.
    static void warnBlockTooSmall(const char *file, int line, std::size_t needed);
    // The first row of an identifier; -1 when none. The index behind it is built when asked
    // after a change of the rows that it could not follow (rows added at the end and rows
    // removed anywhere it follows at once).
    int firstRowOf(const QString &id) const;
    void buildRowIndex() const;
    // Room in the index for that many rows about to be appended.
    void reserveIndexFor(int appended);
    // Row of m_ids just appended, into a valid index.
    void indexAppendedRow(int row);
    void forgetRows() { m_rowOfValid = false; }
    // The rows were put in newOrder (the old row of each new one): a valid index of rows that
    // each hold their own identifier follows them, else it is built afresh when next asked.
    void reorderRowIndex(const QVector<int> &newOrder);
    // Removes the rows of the identifiers, one removal per run of contiguous rows.
    void removeRuns(const QSet<QString> &gone);

    // Every row has a slot that keeps its place while rows come and go, m_rowOfSlot tells the
    // row of a slot (-1: gone); an identifier is found by the slot of its first row. A removal
    // rewrites the rows of the slots after it (a pass over ints), not the hash.
    struct RowsOfId
    {
        int firstSlot;
        int rows;
    };

    const TableId m_tableId;
    QStringList m_ids;
    mutable QHash<QString, RowsOfId> m_rowsOf;
    mutable std::vector<int> m_slotOfRow;
    mutable std::vector<int> m_rowOfSlot;
    mutable bool m_rowOfValid = false;
    mutable int m_rowIndexBuilds = 0;
    QSet<QString> m_pendingRemovals;
    QStringList m_pendingAppends;
    // How often each identifier stands in m_pendingAppends: looked up for every notice of a burst.
    QHash<QString, int> m_pendingAppendCounts;
    int m_pendingRows = 0;
    CSortKeys m_sortKeys;
    // Inside resort: a sort that moves no row tells nothing.
    bool m_layoutOnlyWhenMoved = false;
};

} // namespace P7742::GUI
