// Prepared statements and stored versions kept while one batch of row reads and writes runs.
#pragma once

#include <QPair>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>
#include <vector>

class QSqlDatabase;
class QSqlQuery;

namespace P7742::DataModel {

// While a scope lives on a thread, the entries' row statements on that thread are prepared
// once per connection and statement text and then only bound and run again, and the database
// and table versions of the one connection named read-only are read once: a project being
// opened or closed runs the same few statements for every one of its rows. A table of the
// read-only connection whose rows are read one by one by their key is read whole, by one
// statement, from its second row on, and its further rows are taken from that. Scopes nest; the
// outermost one owns the cache, and everything it holds goes when it ends, before the caller
// closes a connection. Without a scope nothing is kept.
class CEntryQueryScope
{
public:
    // readOnlyConnection: a connection nothing writes to while the scope lives (its versions
    // are taken as fixed); empty: none. batchConnection: an open connection whose writes
    // while the scope lives are one transaction, committed when it ends (nothing inside may
    // attach or detach a database there); empty, or a transaction already running: none.
    explicit CEntryQueryScope(const QString &readOnlyConnection = QString(),
                              const QString &batchConnection = QString());
    ~CEntryQueryScope();
    CEntryQueryScope(const CEntryQueryScope &) = delete;
    CEntryQueryScope &operator=(const CEntryQueryScope &) = delete;

    class Cache;

private:
    std::unique_ptr<Cache> m_owned;
    QString m_batch; // the connection whose transaction this scope began

};

// While a deferral lives on a thread, the entries' row removals on its connection are kept
// instead of run: the caller is about to throw the whole database away (a project's close
// ahead of its renewal), so deleting its rows one by one only rebalances pages of a file that
// goes. discard() forgets the kept removals once the database is gone; run() (and the end of a
// deferral not discarded) runs them, in the order they came, on the database that stays after
// all. Deferrals do not nest: an inner one on the same thread defers nothing.
class CRowRemovalDeferral
{
public:
    // A row's removal kept as plain values: its statement, the integer key bound to it in turn
    // and the function that runs it. A close keeps tens of thousands; as plain values they sit
    // in one array, without a block of their own to allocate and free each.
    struct KeptRow
    {
        static constexpr int kMaxKey = 2;
        // Runs the removal on the deferral's connection; false when it failed.
        bool (*remove)(const QString &connectionName, const KeptRow &row) = nullptr;
        const char *statement = nullptr;
        const char *warning = nullptr;
        const char *unit = nullptr;
        qint64 key[kMaxKey] = {0, 0};
        int keyType[kMaxKey] = {0, 0}; // the QMetaType of each key value as the entry gives it
        int keySize = 0;

        // The key's values as the entry's own row key gives them (the same types bound).
        QVariantList keyValues() const;
        // Takes key: false (row unchanged past its size) when it has more values than fit or
        // one that is no integer.
        bool setKey(const QVariantList &values);
    };

    explicit CRowRemovalDeferral(const QString &connectionName);
    ~CRowRemovalDeferral();
    CRowRemovalDeferral(const CRowRemovalDeferral &) = delete;
    CRowRemovalDeferral &operator=(const CRowRemovalDeferral &) = delete;

    // Runs the kept removals now; false when one failed. Removals come no longer kept after.
    bool run();
    // Forgets the kept removals; the ones after are run at once.
    void discard();
    int keptCount() const { return int(m_kept.size()); }
    // Room for rows more removals kept without growing the store (a close sizes it once for
    // its rows, before it frees the records they belong to).
    void reserve(int rows);

    // The kept removal: true when a deferral of connectionName lives on this thread (removal
    // is kept, the caller takes it as done); false, removal not taken, otherwise.
    static bool defer(const QString &connectionName, std::function<bool()> removal);
    // The same for a row's removal given as plain values (row.remove set).
    static bool defer(const QString &connectionName, const KeptRow &row);

private:
    QString m_connection;
    // In the order they came; a removal given as a function has a null remove and its
    // function's index in m_functions as key[0].
    std::vector<KeptRow> m_kept;
    std::vector<std::function<bool()>> m_functions;
    bool m_active = false;
};

namespace EntryQueries {
using Version = QPair<int, int>;

// A query prepared with sql on db: the cached one (bindings cleared) inside a scope, else
// *fresh after prepare. False when preparing fails (the query's error tells why).
bool prepared(const QSqlDatabase &db, const QString &connectionName, const QString &sql, QSqlQuery &fresh,
              QSqlQuery **query);
// Ends a cached query's use: the statement is reset, so it holds no read lock.
void release(QSqlQuery *query);

// Inside a scope, for the read-only connection and a select of one row by its integer key
// ("SELECT <columns> FROM <table> WHERE A = ? [AND B = :b ...]", key the values in turn): the
// table read whole, positioned on the first row of that key, its columns those of the select
// (then the key's). Null for the first row asked of a select (a single read stays a single
// read), outside a scope, for any other select, and for a key the table read does not hold:
// the caller then runs its select for the row alone.
const QSqlQuery *tableRow(const QSqlDatabase &db, const QString &connectionName, const char *select,
                          const QVariantList &key);

// Inside a scope, for a row count "SELECT count(*) FROM '<table>' WHERE Id = ?" of a table keyed
// by its integer primary key Id: true when the row of that id is known absent. From the
// second count of a table on, its ids are read once; a row written through noteRowWritten is
// present from then on. A row that something else writes there meanwhile fails the insert on
// its key, and the caller counts it then. False (count it) in every other case. count must
// outlive the scope (the entries' statements are constants).
bool knownAbsentRow(const QSqlDatabase &db, const QString &connectionName, const char *count,
                    const QVariantList &key);
// The other side of knownAbsentRow: true when the row of that id was read or written while the
// scope lived. A row something else removed meanwhile is not seen here: an update that then
// finds no row tells the caller so.
bool knownPresentRow(const QSqlDatabase &db, const QString &connectionName, const char *count,
                     const QVariantList &key);
void noteRowWritten(const QSqlDatabase &db, const QString &connectionName, const char *count,
                    const QVariantList &key);
// noteRowWritten of the key {QVariant::fromValue(id)} of each id in turn, the table's ids
// looked up once.
void noteRowsWritten(const QSqlDatabase &db, const QString &connectionName, const char *count,
                     const std::vector<quint64> &ids);

// Inside a scope: whether the table's version row was seen in db (found or written there
// while the scope lived); such a row is never written again.
bool knownVersionRow(const QSqlDatabase &db, const QString &connectionName, const QString &table);
void storeVersionRow(const QSqlDatabase &db, const QString &connectionName, const QString &table);

// The cached database version (Id 1 of "ProjectInformation") of the read-only connection.
bool cachedDbVersion(const QString &connectionName, Version *version);
void storeDbVersion(const QString &connectionName, const Version &version);
// The cached version row of a table in the read-only connection.
bool cachedTableVersion(const QString &connectionName, const QString &table, Version *version);
void storeTableVersion(const QString &connectionName, const QString &table, const Version &version);
// The way a table's rows are read in the read-only connection (an entry's own read path, by
// its table description), decided from the cached versions above: the same for every row.
bool cachedReadPath(const QString &connectionName, const void *table, int *path);
void storeReadPath(const QString &connectionName, const void *table, int path);
} // namespace EntryQueries

} // namespace P7742::DataModel
