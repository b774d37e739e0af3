// CEntryQueryScope: the statement and version cache of one batch of entry rows on a thread.
#include "DataModel/entryQueryCache.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlResult>

namespace P7742::DataModel {

class CEntryQueryScope::Cache
{
public:
    explicit Cache(const QString &readOnly)
        : readOnlyConnection(readOnly)
    { }

    QString readOnlyConnection;
    // Key: connection name, a line feed, the statement text.
    QHash<QString, std::shared_ptr<QSqlQuery>> statements;
    bool haveDbVersion = false;
    EntryQueries::Version dbVersion;
    QHash<QString, EntryQueries::Version> tableVersions;
};

namespace {
thread_local CEntryQueryScope::Cache *t_cache = nullptr;

// Whether the query still holds a prepared statement of its driver (a pointer as its handle).
bool hasStatement(const QSqlQuery &query)
{
    const QSqlResult *result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    return handle.isValid() && handle.constData() && *static_cast<void *const *>(handle.constData()) != nullptr;
}

CEntryQueryScope::Cache *readOnlyCache(const QString &connectionName)
{
    return t_cache && !connectionName.isEmpty() && connectionName == t_cache->readOnlyConnection ? t_cache : nullptr;
}
} // namespace

CEntryQueryScope::CEntryQueryScope(const QString &readOnlyConnection, const QString &batchConnection)
{
    if (!t_cache) {
        m_owned = std::make_unique<Cache>(readOnlyConnection);
        t_cache = m_owned.get();
    }
    if (!batchConnection.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::database(batchConnection, false);
        // Refused while a transaction runs there already: its owner commits it.
        if (db.isOpen() && db.transaction())
            m_batch = batchConnection;
    }
}

CEntryQueryScope::~CEntryQueryScope()
{
    if (!m_batch.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::database(m_batch, false);
        if (db.isOpen() && !db.commit())
            qWarning("Project rows not committed: %s", qPrintable(db.lastError().text()));
    }
    if (m_owned && t_cache == m_owned.get())
        t_cache = nullptr;
}

namespace EntryQueries {

bool prepared(const QSqlDatabase &db, const QString &connectionName, const QString &sql, QSqlQuery &fresh,
              QSqlQuery **query)
{
    if (!t_cache || connectionName.isEmpty()) {
        *query = &fresh;
        return fresh.prepare(sql);
    }
    const QString key = connectionName + QLatin1Char('\n') + sql;
    auto found = t_cache->statements.find(key);
    // Closing a connection finalizes its statements (their handles are null then), even when
    // the same connection is opened again: those are prepared anew.
    if (found != t_cache->statements.end() && found.value()->driver() == db.driver() && db.isOpen()
        && hasStatement(*found.value())) {
        // Still active: an outer use of the same statement reads its row; this one gets its own.
        if (found.value()->isActive()) {
            *query = &fresh;
            return fresh.prepare(sql);
        }
        *query = found.value().get();
        return true;
    }
    auto made = std::make_shared<QSqlQuery>(db);
    if (!made->prepare(sql)) {
        *query = &fresh;
        return fresh.prepare(sql);
    }
    t_cache->statements.insert(key, made);
    *query = made.get();
    return true;
}

void release(QSqlQuery *query)
{
    if (query)
        query->finish();
}

bool cachedDbVersion(const QString &connectionName, Version *version)
{
    CEntryQueryScope::Cache *cache = readOnlyCache(connectionName);
    if (!cache || !cache->haveDbVersion)
        return false;
    *version = cache->dbVersion;
    return true;
}

void storeDbVersion(const QString &connectionName, const Version &version)
{
    if (CEntryQueryScope::Cache *cache = readOnlyCache(connectionName)) {
        cache->haveDbVersion = true;
        cache->dbVersion = version;
    }
}

bool cachedTableVersion(const QString &connectionName, const QString &table, Version *version)
{
    CEntryQueryScope::Cache *cache = readOnlyCache(connectionName);
    if (!cache)
        return false;
    const auto found = cache->tableVersions.constFind(table);
    if (found == cache->tableVersions.constEnd())
        return false;
    *version = found.value();
    return true;
}

void storeTableVersion(const QString &connectionName, const QString &table, const Version &version)
{
    if (CEntryQueryScope::Cache *cache = readOnlyCache(connectionName))
        cache->tableVersions.insert(table, version);
}

} // namespace EntryQueries

} // namespace P7742::DataModel
