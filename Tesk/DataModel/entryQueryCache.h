// Prepared statements and stored versions kept while one batch of row reads and writes runs.
#pragma once

#include <QPair>
#include <QString>

#include <memory>

class QSqlDatabase;
class QSqlQuery;

namespace P7742::DataModel {

// While a scope lives on a thread, the entries' row statements on that thread are prepared
// once per connection and statement text and then only bound and run again, and the database
// and table versions of the one connection named read-only are read once: a project being
// opened or closed runs the same few statements for every one of its rows. Scopes nest; the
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

namespace EntryQueries {
using Version = QPair<int, int>;

// A query prepared with sql on db: the cached one (bindings cleared) inside a scope, else
// *fresh after prepare. False when preparing fails (the query's error tells why).
bool prepared(const QSqlDatabase &db, const QString &connectionName, const QString &sql, QSqlQuery &fresh,
              QSqlQuery **query);
// Ends a cached query's use: the statement is reset, so it holds no read lock.
void release(QSqlQuery *query);

// The cached database version (Id 1 of "ProjectInformation") of the read-only connection.
bool cachedDbVersion(const QString &connectionName, Version *version);
void storeDbVersion(const QString &connectionName, const Version &version);
// The cached version row of a table in the read-only connection.
bool cachedTableVersion(const QString &connectionName, const QString &table, Version *version);
void storeTableVersion(const QString &connectionName, const QString &table, const Version &version);
} // namespace EntryQueries

} // namespace P7742::DataModel
