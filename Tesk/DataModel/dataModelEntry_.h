#pragma once

// ADataModelEntry: the stored object of one table row, the table-version bookkeeping and
// the one implementation of the row contract that every entry class shares.

#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace P7742::DataModel {

class ARecord;
class ADataModelEntry;

using VersionPair = QPair<int, int>;

// The three spellings of the missing-connection warning; files and callers rely on each.
extern const char *const kUnknownConnectionSerialze; // the row operations
extern const char *const kUnknownConnectionTo;       // group rows of old projects
extern const char *const kUnknownConnectionIn;       // settings of old projects

// One column an entry writes. Integers from the model may go into the statement text
// ("%1" in the assignment; a list value fills "%1", "%2", ... in turn); everything else is
// bound as a parameter.
struct EntryColumn
{
    unsigned long long bit;   // member bit the column belongs to
    const char *assignment;   // UPDATE part, null for an insert-only column
    const char *updateParam;  // bound name in the UPDATE part, null when "%1" carries the value
    const char *insertParam;  // bound name in the INSERT statement, null when not inserted
    unsigned long long alsoWrites; // further members an UPDATE of this column writes
    QVariant (*value)(const ADataModelEntry &);
};

// One member an entry takes from a selected row.
struct EntryRead
{
    unsigned long long bit;
    // Takes the member from column index on; false refuses the rest of the row (members
    // taken so far stay).
    using Take = bool (*)(ADataModelEntry &, const QSqlQuery &row, int index);
    int index; // first column in the row
    Take take;
};

// One way of reading a row: the current layout, or the layout of older databases.
struct EntryLayout
{
    const char *connectionWarning;
    const char *select; // "?" is bound to the row id
    const EntryRead *reads;
    int readCount;
    bool missingRowResult;       // the answer when no row comes back (done untouched)
    unsigned long long doneLimit; // done = requested members & doneLimit
};

// Everything one table decides. Extension point for the later entries: fill one of these
// (statements exactly as the table's format has them) and call serializeRow / removeRow.
struct EntryTable
{
    const char *unit;  // source position reported in messages, "DataModel/<unit>"
    const char *table; // table name
    int major;         // table version the entry writes and reads
    int minor;
    const char *connectionWarning; // warning for an empty connection name
    bool trueOnClosed;             // serialize answers true on a closed connection
    const char *count;             // row count; "?" is bound to the row id
    const char *updatePrefix;      // "UPDATE '<table>' SET "
    const char *updateWhere;       // appended; "%1" becomes the row id
    unsigned long long updateDoneLimit; // done after an update: written members & this, less 0x1
    const char *insert;
    unsigned long long insertDone; // done after an insert
    const EntryColumn *columns; // null: the entry writes its rows itself (writeOwnRows)
    int columnCount;
    const EntryLayout *current; // null: the entry reads its rows itself (readOwnRows)
    const EntryLayout *older;   // databases 0.0 to 0.2; null reads the current layout
    int olderUpToMinor;         // databases 1.x up to this minor read the older layout too; -1 none
    bool unreadableVersionReads; // no readable database version: read (true) or refuse silently
    const char *remove;          // DELETE statement; the row key is bound in order
    const char *removeWarning = nullptr; // warning for an empty connection name on removal; null: connectionWarning
};

// Base of every stored object of the project.
class ADataModelEntry : public QObject
{
    Q_OBJECT

public:
    explicit ADataModelEntry(QObject *parent = nullptr);
    // A copy has no parent; assignment copies nothing.
    ADataModelEntry(const ADataModelEntry &other);
    ADataModelEntry &operator=(const ADataModelEntry &) { return *this; }
    ~ADataModelEntry() override;

    // "major.minor" of the project's DbVersion; (-1, -1) when there is none.
    virtual VersionPair readDbVersion(const QString &connectionName);
    // Takes the record's valid members; returns the bits of the members that changed.
    virtual unsigned long long fillEntry(const ARecord *record) = 0;
    // Fills the record's requested members; false for a null record.
    virtual bool fillRecord(ARecord *record) const = 0;
    // Writes (write true) or reads the entry's row in the named connection.
    virtual bool serialize(bool write, unsigned long long members, const QString &connectionName,
                           unsigned long long *done = nullptr) = 0;
    virtual QString tableName() const = 0;
    virtual VersionPair tableVersion() const = 0;

    // Stored version of a table (tableName() when table is null); (-1, -1) when none.
    VersionPair readTableVersions(const QString &connectionName, const QString *table = nullptr);
    // Records a table's version when it has no row yet; an existing row is never changed.
    bool writeTableVersions(int major, int minor, const QString &connectionName, const QString *table = nullptr);
    static void reportDbError(const QSqlQuery &query, const char *file, int line);

protected:
    enum class Connection { Unnamed, Closed, Open };
    enum class ReadPath { Current, Older, Refused };

    // Takes the named connection without opening it; an empty name logs warning.
    static Connection openConnection(const QString &connectionName, const char *warning, const char *unit,
                                     int line, QSqlDatabase *db);
    // The row operations' connection guard: true with the open connection in db; else false
    // with their answer in answer (false for an unnamed connection, the table's for a closed one).
    static bool tableConnection(const EntryTable &table, const QString &connectionName, QSqlDatabase *db, bool *answer);
    // Which layout a read of table takes in this database, with the refusal warnings.
    ReadPath readPath(const EntryTable &table, const QString &connectionName);
    // The connection guard and the layout of the way a read takes: true with the open
    // connection in db and the layout in *layout (null for a table that reads its own rows);
    // else false with the read's answer in answer (the guard's, or false when refused).
    bool openRead(const EntryTable &table, const QString &connectionName, QSqlDatabase *db,
                  const EntryLayout **layout, bool *answer);
    static void reportNewerTable(const QString &table, const QString &connectionName, const char *unit);

    // The row contract for a table: connection guard, version gate, update, insert, read.
    bool serializeRow(const EntryTable &table, bool write, unsigned long long members,
                      const QString &connectionName, unsigned long long *done);
    // Reads the row with one layout (with its own connection guard).
    bool readRow(const EntryTable &table, const EntryLayout &layout, unsigned long long members,
                 const QString &connectionName, unsigned long long *done);
    bool removeRow(const EntryTable &table, const QString &connectionName);
    // Reads every row of the table in one statement, in id order, as serializeRow
    // (table, false, members, ...) of each id would: the layout for this database chosen once,
    // a row of an id already read skipped (a read by id finds the first). For each row make
    // gives a fresh entry of that id (null fails), which takes the row's members, and done
    // hands it on (false fails). Needs a layout whose select is "SELECT Id,... WHERE Id = ?".
    // False when the read is refused or fails; true without rows on a closed connection when
    // the table says so.
    bool readAllRows(const EntryTable &table, unsigned long long members, const QString &connectionName,
                     const std::function<ADataModelEntry *(quint64 id)> &make,
                     const std::function<bool(ADataModelEntry *)> &done);
    // How readRowsInOrder takes a row: the entry's members from the row itself, the entry read
    // by its own key (serialize), or the row passed by.
    enum class RowTake { FromRow, OwnRead, Skip };
    // Reads every row of the table in one statement: the columns of the layout for this
    // database (chosen once, as serializeRow(table, false, ...) chooses it), then the columns of
    // extra, in the order of orderBy. For each row make gives the entry it is for (null fails)
    // and how it is taken; a row taken from itself must be the one a read of the entry's key
    // finds (the first of its key). done hands each taken entry on (false fails). False when
    // the read is refused or fails; true without rows on a closed connection when the table
    // says so.
    bool readRowsInOrder(const EntryTable &table, unsigned long long members, const QString &connectionName,
                         const QString &extra, const QString &orderBy,
                         const std::function<ADataModelEntry *(const QSqlQuery &row, int extraAt, RowTake *take)> &make,
                         const std::function<bool(ADataModelEntry *)> &done);
    // Writes the rows of new entries of one table as serializeRow(table, true, members, ...)
    // of each would, but many rows per INSERT statement: the connection guard, the version
    // row once, then the table's insert with the same columns and values. A statement that
    // fails (a row present after all, say) is written again entry by entry, which updates a
    // present row and reports what fails. False when one entry's write fails; then none is written.
    static bool insertRows(const EntryTable &table, const std::vector<ADataModelEntry *> &entries,
                           unsigned long long members, const QString &connectionName);

    // Id of the entry's row, bound where a statement asks for it.
    virtual quint64 rowId() const;
    // The values that find the entry's row, in the order the statements name them: bound
    // in turn to the placeholders of the count, select and delete statements and filled
    // into "%1", "%2", ... of the update's WHERE part. The row id alone in the base.
    virtual QVariantList rowKey() const;
    // Tables that are no single row (null columns or current layout) write and read here,
    // behind the connection guard and the version gate. Both fail in the base.
    virtual bool writeOwnRows(unsigned long long members, const QString &connectionName, unsigned long long *done);
    virtual bool readOwnRows(unsigned long long members, const QString &connectionName, unsigned long long *done);

private:
    bool writeRow(const EntryTable &table, unsigned long long members, const QString &connectionName,
                  unsigned long long *done);
    // The rows of readRowsInOrder with the layout chosen, on the open connection db.
    bool readRowsWith(const EntryTable &table, const EntryLayout *layout, const QSqlDatabase &db,
                      unsigned long long members, const QString &connectionName, const QString &extra,
                      const QString &orderBy,
                      const std::function<ADataModelEntry *(const QSqlQuery &row, int extraAt, RowTake *take)> &make,
                      const std::function<bool(ADataModelEntry *)> &done);
    // What an update of a present row did: updated it, found no row of its key, or had no column to write.
    enum class Written { Updated, Missed, Nothing };
    // The update of the present row's selected columns, its text built and its values bound
    // here; false (reported) when it fails.
    bool updateRow(const EntryTable &table, unsigned long long selected, const QSqlDatabase &db,
                   const QString &connectionName, const QVariantList &key, bool presentKnown, Written *written);
};

} // namespace P7742::DataModel
