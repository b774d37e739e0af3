// CEntryQueryScope: the statement and version cache of one batch of entry rows on a thread.
#include "DataModel/entryQueryCache.h"

#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlResult>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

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
    // Key: the entry table's description.
    QHash<const void *, int> readPaths;

    // A table of the read-only connection read whole for one row select.
    struct TableRead
    {
        bool read = false;   // false until the second row asked: then read (or failed)
        std::shared_ptr<QSqlQuery> rows; // scrollable: its driver keeps every row it fetched
        QHash<QByteArray, int> rowOfKey;  // first row of each key, as the row select would find it
    };
    // Key: the row select's text.
    QHash<QByteArray, TableRead> tableReads;
    // Tables whose version row a database holds (its rows are never removed). Key: connection
    // name, database file, table name, each ended by a line feed.
    QSet<QString> versionRows;

    // The ids of a table written row by row, for its row count.
    struct RowIds
    {
        QString connection;
        QString database;
        const char *count = nullptr; // the table's count statement (the entries' own constant)
        bool read = false;   // false until the second count asked: then read
        bool usable = false; // the table is keyed by Id and its ids were read
        QSet<qint64> ids;
    };
    // A few tables per batch: found by a scan, without building a key for every row.
    std::vector<std::unique_ptr<RowIds>> rowIds;
};

namespace {
thread_local CEntryQueryScope::Cache *t_cache = nullptr;
thread_local CRowRemovalDeferral *t_deferral = nullptr;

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

CRowRemovalDeferral::CRowRemovalDeferral(const QString &connectionName)
    : m_connection(connectionName)
{
    if (!t_deferral && !connectionName.isEmpty()) {
        t_deferral = this;
        m_active = true;
    }
}

CRowRemovalDeferral::~CRowRemovalDeferral()
{
    run();
    if (m_active && t_deferral == this)
        t_deferral = nullptr;
}

bool CRowRemovalDeferral::run()
{
    if (m_active && t_deferral == this)
        t_deferral = nullptr;
    m_active = false;
    bool done = true;
    // Taken out first: a removal run may remove more rows (run at once now).
    const std::vector<KeptRow> kept = std::exchange(m_kept, {});
    const std::vector<std::function<bool()>> functions = std::exchange(m_functions, {});
    for (const KeptRow &row : kept) {
        const bool removed = row.remove ? row.remove(m_connection, row) : functions[std::size_t(row.key[0])]();
        done = removed && done;
    }
    return done;
}

void CRowRemovalDeferral::discard()
{
    // Their storage goes too: a discarded close's removals are not kept for the next one.
    std::vector<KeptRow>().swap(m_kept);
    std::vector<std::function<bool()>>().swap(m_functions);
    if (m_active && t_deferral == this)
        t_deferral = nullptr;
    m_active = false;
}

void CRowRemovalDeferral::reserve(int rows)
{
    if (rows > 0)
        m_kept.reserve(m_kept.size() + std::size_t(rows));
}

bool CRowRemovalDeferral::defer(const QString &connectionName, std::function<bool()> removal)
{
    if (!t_deferral || connectionName.isEmpty() || connectionName != t_deferral->m_connection)
        return false;
    KeptRow row;
    row.key[0] = qint64(t_deferral->m_functions.size());
    t_deferral->m_functions.push_back(std::move(removal));
    t_deferral->m_kept.push_back(row);
    return true;
}

bool CRowRemovalDeferral::defer(const QString &connectionName, const KeptRow &row)
{
    if (!t_deferral || !row.remove || connectionName.isEmpty() || connectionName != t_deferral->m_connection)
        return false;
    std::vector<KeptRow> &kept = t_deferral->m_kept;
    // A close keeps a row or more for each of its records: room for many at once.
    if (kept.size() == kept.capacity())
        kept.reserve(std::max<std::size_t>(1024, kept.capacity() * 2));
    kept.push_back(row);
    return true;
}

QVariantList CRowRemovalDeferral::KeptRow::keyValues() const
{
    QVariantList values;
    values.reserve(keySize);
    for (int i = 0; i < keySize; ++i) {
        switch (keyType[i]) {
        case QMetaType::Int:
            values.append(QVariant(int(key[i])));
            break;
        case QMetaType::UInt:
            values.append(QVariant(uint(key[i])));
            break;
        case QMetaType::ULongLong:
            values.append(QVariant::fromValue(quint64(key[i])));
            break;
        default:
            values.append(QVariant::fromValue(key[i]));
            break;
        }
    }
    return values;
}

bool CRowRemovalDeferral::KeptRow::setKey(const QVariantList &values)
{
    if (values.size() > kMaxKey)
        return false;
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        switch (value.userType()) {
        case QMetaType::Int:
        case QMetaType::LongLong:
            key[i] = value.toLongLong();
            break;
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            key[i] = qint64(value.toULongLong());
            break;
        default:
            return false;
        }
        keyType[i] = value.userType();
    }
    keySize = values.size();
    return true;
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

namespace {
// The columns of a select's "WHERE A = ? AND B = :b" part, in order; empty when its condition
// is anything else.
QStringList keyColumns(const QString &select, QString *columnsPart, QString *fromPart)
{
    const int where = select.lastIndexOf(QLatin1String(" WHERE "));
    const int from = select.indexOf(QLatin1String(" FROM "));
    if (!select.startsWith(QLatin1String("SELECT ")) || where < 0 || from < 0 || from > where)
        return {};
    QStringList columns;
    const QStringList conditions = select.mid(where + 7).split(QLatin1String(" AND "));
    for (const QString &condition : conditions) {
        const QStringList sides = condition.split(QLatin1String(" = "));
        if (sides.size() != 2 || sides.at(0).isEmpty() || !sides.at(0).at(0).isLetter()
            || !(sides.at(1) == QLatin1String("?") || sides.at(1).startsWith(QLatin1Char(':'))))
            return {};
        columns << sides.at(0);
    }
    *columnsPart = select.mid(7, from - 7);
    *fromPart = select.mid(from, where - from);
    return columns;
}

// The hash key of integers (a row's or a row key's); false when one is anything else.
bool keyOf(const QVector<QVariant> &values, QByteArray *key)
{
    key->resize(int(sizeof(qint64)) * values.size());
    for (int i = 0; i < values.size(); ++i) {
        switch (values.at(i).userType()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            break;
        default:
            return false;
        }
        if (values.at(i).userType() == QMetaType::ULongLong && values.at(i).toULongLong() > quint64(INT64_MAX))
            return false;
        const qint64 value = values.at(i).toLongLong();
        std::memcpy(key->data() + i * sizeof(qint64), &value, sizeof value);
    }
    return true;
}

// The select's columns followed by its key columns, over the whole table; each key's first
// row, as the select of the row alone would find it.
void readWhole(const QSqlDatabase &db, const QString &select, int keyCount, CEntryQueryScope::Cache::TableRead &table)
{
    table.read = true;
    QString columnsPart;
    QString fromPart;
    const QStringList keys = keyColumns(select, &columnsPart, &fromPart);
    if (keys.size() != keyCount)
        return; // the rows are read one by one then
    auto rows = std::make_unique<QSqlQuery>(db);
    rows->setForwardOnly(false);
    if (!rows->exec(QStringLiteral("SELECT ") + columnsPart + QLatin1Char(',') + keys.join(QLatin1Char(',')) + fromPart))
        return; // each row's own select reports the error
    const int first = rows->record().count() - keyCount;
    QVector<QVariant> values(keyCount);
    QByteArray key;
    while (rows->next()) {
        for (int i = 0; i < keyCount; ++i)
            values[i] = rows->value(first + i);
        if (keyOf(values, &key) && !table.rowOfKey.contains(key))
            table.rowOfKey.insert(key, rows->at());
    }
    table.rows = std::move(rows);
}
} // namespace

const QSqlQuery *tableRow(const QSqlDatabase &db, const QString &connectionName, const char *select,
                          const QVariantList &key)
{
    CEntryQueryScope::Cache *cache = readOnlyCache(connectionName);
    if (!cache || key.isEmpty() || !db.isOpen() || !std::strstr(select, " WHERE "))
        return nullptr;
    const QByteArray text = QByteArray::fromRawData(select, int(std::strlen(select)));
    auto found = cache->tableReads.find(text);
    if (found == cache->tableReads.end()) {
        cache->tableReads.insert(QByteArray(select), {});
        return nullptr;
    }
    CEntryQueryScope::Cache::TableRead &table = found.value();
    if (!table.read)
        readWhole(db, QString::fromLatin1(select), key.size(), table);
    QByteArray wanted;
    if (!table.rows || table.rows->driver() != db.driver() || !keyOf(key.toVector(), &wanted))
        return nullptr;
    const auto row = table.rowOfKey.constFind(wanted);
    if (row == table.rowOfKey.constEnd() || !table.rows->seek(row.value()))
        return nullptr;
    return table.rows.get();
}

namespace {
QString versionRowKey(const QSqlDatabase &db, const QString &connectionName, const QString &table)
{
    return connectionName + QLatin1Char('\n') + db.databaseName() + QLatin1Char('\n') + table;
}
} // namespace

bool knownVersionRow(const QSqlDatabase &db, const QString &connectionName, const QString &table)
{
    return t_cache && t_cache->versionRows.contains(versionRowKey(db, connectionName, table));
}

void storeVersionRow(const QSqlDatabase &db, const QString &connectionName, const QString &table)
{
    if (t_cache)
        t_cache->versionRows.insert(versionRowKey(db, connectionName, table));
}

namespace {
const char kIdCountPrefix[] = "SELECT count(*) FROM '";
const char kIdCountSuffix[] = "' WHERE Id = ?";

// The table of a count by Id alone; empty for any other count.
QString countedTable(const char *count)
{
    const std::size_t length = std::strlen(count);
    const std::size_t prefix = sizeof kIdCountPrefix - 1;
    const std::size_t suffix = sizeof kIdCountSuffix - 1;
    if (length <= prefix + suffix || std::strncmp(count, kIdCountPrefix, prefix) != 0
        || std::strcmp(count + length - suffix, kIdCountSuffix) != 0)
        return {};
    const QString table = QString::fromLatin1(count + prefix, int(length - prefix - suffix));
    return table.contains(QLatin1Char('\'')) ? QString() : table;
}

// The table's ids when Id is its only primary key column (a second row of an id then fails).
void readIds(const QSqlDatabase &db, const QString &table, CEntryQueryScope::Cache::RowIds &rows)
{
    rows.read = true;
    QSqlQuery info(db);
    if (!info.exec(QStringLiteral("PRAGMA table_info('%1')").arg(table)))
        return;
    int keyColumns = 0;
    bool idIsKey = false;
    while (info.next()) {
        if (info.value(5).toInt() > 0) {
            ++keyColumns;
            idIsKey = idIsKey || info.value(1).toString() == QLatin1String("Id");
        }
    }
    if (keyColumns != 1 || !idIsKey)
        return;
    QSqlQuery ids(db);
    ids.setForwardOnly(true);
    if (!ids.exec(QStringLiteral("SELECT Id FROM '%1'").arg(table)))
        return;
    while (ids.next())
        rows.ids.insert(ids.value(0).toLongLong());
    rows.usable = true;
}

// Whether the key is one integer id that SQLite's signed row ids can hold (then in *id).
bool integerRowId(const QVariantList &key, qint64 *id)
{
    if (key.size() != 1)
        return false;
    const QVariant &value = key.at(0);
    switch (value.userType()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        break;
    case QMetaType::ULongLong:
        if (value.toULongLong() > quint64(INT64_MAX))
            return false;
        break;
    default:
        return false;
    }
    *id = value.toLongLong();
    return true;
}

CEntryQueryScope::Cache::RowIds *rowIdsOf(const QSqlDatabase &db, const QString &connectionName, const char *count,
                                          const QVariantList &key, qint64 *id)
{
    if (!t_cache || connectionName.isEmpty() || !integerRowId(key, id) || !db.isOpen())
        return nullptr;
    const QString database = db.databaseName();
    for (const auto &rows : t_cache->rowIds)
        if ((rows->count == count || std::strcmp(rows->count, count) == 0) && rows->connection == connectionName
            && rows->database == database)
            return rows.get();
    if (countedTable(count).isEmpty())
        return nullptr;
    auto rows = std::make_unique<CEntryQueryScope::Cache::RowIds>();
    rows->connection = connectionName;
    rows->database = database;
    rows->count = count;
    t_cache->rowIds.push_back(std::move(rows)); // a single write stays a single count
    return nullptr;
}
} // namespace

namespace {
// What the scope's row ids tell of the row: 1 present, 0 absent, -1 not known.
int knownRowState(const QSqlDatabase &db, const QString &connectionName, const char *count, const QVariantList &key)
{
    qint64 id = 0;
    CEntryQueryScope::Cache::RowIds *rows = rowIdsOf(db, connectionName, count, key, &id);
    if (!rows)
        return -1;
    if (!rows->read)
        readIds(db, countedTable(count), *rows);
    if (!rows->usable)
        return -1;
    return rows->ids.contains(id) ? 1 : 0;
}
} // namespace

bool knownAbsentRow(const QSqlDatabase &db, const QString &connectionName, const char *count,
                    const QVariantList &key)
{
    return knownRowState(db, connectionName, count, key) == 0;
}

bool knownPresentRow(const QSqlDatabase &db, const QString &connectionName, const char *count,
                     const QVariantList &key)
{
    return knownRowState(db, connectionName, count, key) == 1;
}

void noteRowWritten(const QSqlDatabase &db, const QString &connectionName, const char *count,
                    const QVariantList &key)
{
    qint64 id = 0;
    CEntryQueryScope::Cache::RowIds *rows = rowIdsOf(db, connectionName, count, key, &id);
    if (rows && rows->usable)
        rows->ids.insert(id);
}

void noteRowsWritten(const QSqlDatabase &db, const QString &connectionName, const char *count,
                     const std::vector<quint64> &ids)
{
    // Ids past SQLite's signed row ids are passed over, as noteRowWritten passes their keys.
    const auto fits = [](quint64 id) { return id <= quint64(INT64_MAX); };
    const auto first = std::find_if(ids.begin(), ids.end(), fits);
    if (!t_cache || first == ids.end())
        return;
    // The first id finds the table's ids (or leaves their place, as one write would).
    qint64 id = 0;
    CEntryQueryScope::Cache::RowIds *rows = rowIdsOf(db, connectionName, count, {QVariant::fromValue(*first)}, &id);
    if (!rows || !rows->usable)
        return;
    for (auto it = first; it != ids.end(); ++it) {
        if (fits(*it))
            rows->ids.insert(qint64(*it));
    }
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

bool cachedReadPath(const QString &connectionName, const void *table, int *path)
{
    CEntryQueryScope::Cache *cache = readOnlyCache(connectionName);
    if (!cache)
        return false;
    const auto found = cache->readPaths.constFind(table);
    if (found == cache->readPaths.constEnd())
        return false;
    *path = found.value();
    return true;
}

void storeReadPath(const QString &connectionName, const void *table, int path)
{
    if (CEntryQueryScope::Cache *cache = readOnlyCache(connectionName))
        cache->readPaths.insert(table, path);
}

} // namespace EntryQueries

} // namespace P7742::DataModel
