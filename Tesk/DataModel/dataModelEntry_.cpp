// ADataModelEntry: connection guard, table versions, error report, the row contract and its
// reads and writes of many rows at once.
#include "DataModel/dataModelEntry_.h"

#include "DataModel/entryQueryCache.h"
#include "DataModel/rawStatement.h"
#include "DataModel/rowUpdatePlans.h"
#include "DataModel/sqliteRows.h"

#include <QMutex>
#include <QMutexLocker>
#include <QScopeGuard>
#include <QSet>
#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <deque>
#include <memory>

#include <sqlite3.h>

namespace P7742::DataModel {

namespace {
const char kDataModelEntryUnit[] = "DataModel/dataModelEntry_";
}

const char *const kUnknownConnectionSerialze = "Trying to serialze in unknown database connection in %s %d";
const char *const kUnknownConnectionTo = "Trying to serialize to unknown database connection in %s %d";
const char *const kUnknownConnectionIn = "Trying to serialize in unknown database connection in %s %d";

ADataModelEntry::ADataModelEntry(QObject *parent)
    : QObject(parent)
{ }

ADataModelEntry::ADataModelEntry(const ADataModelEntry &)
    : QObject(nullptr)
{ }

ADataModelEntry::~ADataModelEntry() = default;

void ADataModelEntry::reportDbError(const QSqlQuery &query, const char *file, int line)
{
    const QSqlError error = query.lastError();
    qCritical("Error %s (type: %d) accessing project database in %s %d", qPrintable(error.text()),
              int(error.type()), file ? file : "", line);
}

ADataModelEntry::Connection ADataModelEntry::openConnection(const QString &connectionName, const char *warning,
                                                            const char *unit, int line, QSqlDatabase *db)
{
    if (connectionName.isEmpty()) {
        qWarning(warning, unit, line);
        return Connection::Unnamed;
    }
    *db = QSqlDatabase::database(connectionName, false);
    return db->isOpen() ? Connection::Open : Connection::Closed;
}

VersionPair ADataModelEntry::readDbVersion(const QString &connectionName)
{
    const VersionPair none(-1, -1);
    QSqlDatabase db;
    if (openConnection(connectionName, kUnknownConnectionSerialze, kDataModelEntryUnit, __LINE__, &db) != Connection::Open)
        return none;
    VersionPair version;
    if (EntryQueries::cachedDbVersion(connectionName, &version))
        return version;
    QSqlQuery fresh(db);
    QSqlQuery *query = nullptr;
    const bool read = EntryQueries::prepared(db, connectionName,
                                             QStringLiteral("SELECT dbVersion FROM 'ProjectInformation' WHERE Id = 1"),
                                             fresh, &query)
        && query->exec() && query->next();
    const QStringList parts = read ? query->value(0).toString().split(QLatin1Char('.')) : QStringList();
    EntryQueries::release(query);
    version = parts.size() == 2 ? VersionPair(parts.at(0).toInt(), parts.at(1).toInt()) : none;
    // Only an answer is kept: a failed read is tried again.
    if (read)
        EntryQueries::storeDbVersion(connectionName, version);
    return version;
}

VersionPair ADataModelEntry::readTableVersions(const QString &connectionName, const QString *table)
{
    const VersionPair none(-1, -1);
    QSqlDatabase db;
    if (openConnection(connectionName, kUnknownConnectionSerialze, kDataModelEntryUnit, __LINE__, &db) != Connection::Open)
        return none;
    const QString name = table ? *table : tableName();
    VersionPair version;
    if (EntryQueries::cachedTableVersion(connectionName, name, &version))
        return version;
    QSqlQuery fresh(db);
    QSqlQuery *query = nullptr;
    EntryQueries::prepared(db, connectionName,
                           QStringLiteral("SELECT VersionMajor, VersionMinor FROM 'TableVersions' WHERE Name = :name"),
                           fresh, &query);
    query->bindValue(QStringLiteral(":name"), name);
    if (!query->exec()) {
        reportDbError(*query, kDataModelEntryUnit, __LINE__);
        EntryQueries::release(query);
        return none;
    }
    version = query->next() ? VersionPair(query->value(0).toInt(), query->value(1).toInt()) : none;
    EntryQueries::release(query);
    EntryQueries::storeTableVersion(connectionName, name, version);
    return version;
}

bool ADataModelEntry::writeTableVersions(int major, int minor, const QString &connectionName, const QString *table)
{
    QSqlDatabase db;
    if (openConnection(connectionName, kUnknownConnectionSerialze, kDataModelEntryUnit, __LINE__, &db) != Connection::Open)
        return false;
    const QString name = table ? *table : tableName();
    // Every row written inside a scope would count the version rows again.
    if (EntryQueries::knownVersionRow(db, connectionName, name))
        return false;
    QSqlQuery freshCount(db);
    QSqlQuery *count = nullptr;
    EntryQueries::prepared(db, connectionName, QStringLiteral("SELECT count(*) FROM 'TableVersions' WHERE Name = :tblName"),
                           freshCount, &count);
    count->bindValue(QStringLiteral(":tblName"), name);
    if (!count->exec()) {
        reportDbError(*count, kDataModelEntryUnit, __LINE__);
        EntryQueries::release(count);
        return false;
    }
    const bool answered = count->next();
    const bool absent = answered && count->value(0).toInt() == 0;
    EntryQueries::release(count);
    if (answered && !absent)
        EntryQueries::storeVersionRow(db, connectionName, name);
    if (!absent)
        return false;
    QSqlQuery freshInsert(db);
    QSqlQuery *insert = nullptr;
    EntryQueries::prepared(
        db, connectionName,
        QStringLiteral("INSERT INTO 'TableVersions' (Name, VersionMajor, VersionMinor) VALUES (:name, :major, :minor)"),
        freshInsert, &insert);
    insert->bindValue(QStringLiteral(":name"), name);
    insert->bindValue(QStringLiteral(":major"), major);
    insert->bindValue(QStringLiteral(":minor"), minor);
    const bool inserted = insert->exec();
    if (inserted)
        EntryQueries::storeVersionRow(db, connectionName, name);
    else
        reportDbError(*insert, kDataModelEntryUnit, __LINE__);
    EntryQueries::release(insert);
    return inserted;
}

quint64 ADataModelEntry::rowId() const
{
    return 0;
}

QVariantList ADataModelEntry::rowKey() const
{
    return {QVariant::fromValue(rowId())};
}

namespace {
// Binds the row key in turn to the statement's placeholders, when it has any.
void bindRowKey(QSqlQuery &query, const char *statement, const QVariantList &key)
{
    if (!std::strchr(statement, '?') && !std::strchr(statement, ':'))
        return;
    for (const QVariant &value : key)
        query.addBindValue(value);
}

// Fills "%1", "%2", ... of text with value, or with each value of a list in turn.
QString fillArgs(QString text, const QVariant &value)
{
    if (value.type() != QVariant::List)
        return text.arg(value.toString());
    for (const QVariant &part : value.toList())
        text = text.arg(part.toString());
    return text;
}
// Turns the "%1", "%2", ... slots of text into bound names (prefix and the slot's number)
// with the values that give the same result as the value's text there: a quoted slot
// ('%n') the text, a bare one the integer its digits write. False, text unusable, when a
// bare slot's text is no integer (the caller then writes the text as it reads).
bool bindSlots(QString *text, const QVariant &value, const QString &prefix, QVector<QPair<QString, QVariant>> *out)
{
    const QVariantList values = value.type() == QVariant::List ? value.toList() : QVariantList{value};
    for (int i = 0; i < values.size(); ++i) {
        const QString slot = QLatin1Char('%') + QString::number(i + 1);
        const QString quoted = QLatin1Char('\'') + slot + QLatin1Char('\'');
        const QString name = prefix + QString::number(i + 1);
        const QString digits = values.at(i).toString();
        if (text->contains(quoted)) {
            text->replace(quoted, name);
            out->append(qMakePair(name, QVariant(digits)));
            continue;
        }
        if (!text->contains(slot))
            continue;
        bool ok = false;
        const qlonglong number = digits.toLongLong(&ok);
        if (!ok || QString::number(number) != digits)
            return false;
        text->replace(slot, name);
        out->append(qMakePair(name, QVariant(number)));
    }
    return true;
}
} // namespace

ADataModelEntry::ReadPath ADataModelEntry::readPath(const EntryTable &table, const QString &connectionName)
{
    // Inside a read of the file the answer is the one of the table's first row: the versions
    // it rests on are kept for the read.
    int kept = 0;
    if (EntryQueries::cachedReadPath(connectionName, &table, &kept))
        return ReadPath(kept);
    const VersionPair db = readDbVersion(connectionName);
    if (db.first < 0)
        return table.unreadableVersionReads ? ReadPath::Current : ReadPath::Refused;
    // Kept only where the versions read are kept too: a failed read is tried again.
    const auto keep = [&](ReadPath path) {
        EntryQueries::storeReadPath(connectionName, &table, int(path));
        return path;
    };
    if (db.first == 0) {
        if (db.second <= 2)
            return keep(table.older ? ReadPath::Older : ReadPath::Current);
        qWarning("Intermediate versions not supported in %s line %d", table.unit, __LINE__);
        return ReadPath::Refused;
    }
    if (table.olderUpToMinor >= 0 && db.second <= table.olderUpToMinor)
        return keep(ReadPath::Older);
    const QString name = QString::fromLatin1(table.table);
    if (readTableVersions(connectionName, &name).first > table.major) {
        reportNewerTable(name, connectionName, table.unit);
        return ReadPath::Refused;
    }
    EntryQueries::Version version;
    return EntryQueries::cachedTableVersion(connectionName, name, &version) ? keep(ReadPath::Current)
                                                                             : ReadPath::Current;
}

// Every row of a table from a newer version is refused, one by one: the table is reported
// once per database, with the number of its rows, instead of once for every row.
void ADataModelEntry::reportNewerTable(const QString &table, const QString &connectionName, const char *unit)
{
    static QMutex mutex;
    static QSet<QString> reported;
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    {
        const QString key = connectionName + QLatin1Char('\n') + db.databaseName() + QLatin1Char('\n') + table;
        QMutexLocker lock(&mutex);
        if (reported.contains(key))
            return;
        reported.insert(key);
    }
    QSqlQuery query(db);
    int rows = -1;
    if (query.exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table)) && query.next())
        rows = query.value(0).toInt();
    qWarning("No forward compatibility for higher major tableVersions. In %s line %d: table %s, %d rows not read",
             unit, __LINE__, qPrintable(table), rows);
}

bool ADataModelEntry::tableConnection(const EntryTable &table, const QString &connectionName, QSqlDatabase *db,
                                      bool *answer)
{
    switch (openConnection(connectionName, table.connectionWarning, table.unit, __LINE__, db)) {
    case Connection::Unnamed:
        *answer = false;
        return false;
    case Connection::Closed:
        *answer = table.trueOnClosed;
        return false;
    case Connection::Open:
        break;
    }
    return true;
}

bool ADataModelEntry::serializeRow(const EntryTable &table, bool write, unsigned long long members,
                                   const QString &connectionName, unsigned long long *done)
{
    QSqlDatabase db;
    bool answer = false;
    if (!tableConnection(table, connectionName, &db, &answer))
        return answer;
    if (write)
        return table.columns ? writeRow(table, members, connectionName, done)
                             : writeOwnRows(members, connectionName, done);
    switch (readPath(table, connectionName)) {
    case ReadPath::Refused:
        return false;
    case ReadPath::Older:
        return readRow(table, *table.older, members, connectionName, done);
    case ReadPath::Current:
        break;
    }
    return table.current ? readRow(table, *table.current, members, connectionName, done)
                         : readOwnRows(members, connectionName, done);
}

bool ADataModelEntry::writeOwnRows(unsigned long long, const QString &, unsigned long long *)
{
    return false;
}

bool ADataModelEntry::readOwnRows(unsigned long long, const QString &, unsigned long long *)
{
    return false;
}

namespace {
enum class Inserted { Yes, No, Failed };

// Inserts the entry's row. Where the caller skipped the row count (quiet), a failure is not
// reported: the row may exist after all, and the caller counts it then.
Inserted insertRow(ADataModelEntry &entry, const EntryTable &table, const QSqlDatabase &db,
                   const QString &connectionName, bool quiet)
{
    const EntryColumn *const columns = table.columns;
    const EntryColumn *const end = columns + table.columnCount;
    entry.writeTableVersions(table.major, table.minor, connectionName, nullptr);
    QSqlQuery freshInsert(db);
    QSqlQuery *insert = nullptr;
    EntryQueries::prepared(db, connectionName, QString::fromLatin1(table.insert), freshInsert, &insert);
    for (const EntryColumn *c = columns; c != end; ++c)
        if (c->insertParam)
            insert->bindValue(QString::fromLatin1(c->insertParam), c->value(entry));
    const bool inserted = insert->exec();
    if (!inserted && !quiet)
        ADataModelEntry::reportDbError(*insert, table.unit, __LINE__);
    EntryQueries::release(insert);
    if (!inserted)
        return quiet ? Inserted::No : Inserted::Failed;
    return Inserted::Yes;
}
} // namespace

bool ADataModelEntry::updateRow(const EntryTable &table, unsigned long long selected, const QSqlDatabase &db,
                                const QString &connectionName, const QVariantList &key, bool presentKnown,
                                Written *written)
{
    const EntryColumn *const columns = table.columns;
    const EntryColumn *const end = columns + table.columnCount;
    // Every value bound, the statement's text depends only on the columns written: inside
    // a batch it is prepared once and run again.
    QStringList parts;
    QVector<QPair<QString, QVariant>> slotValues;
    bool bound = true;
    for (const EntryColumn *c = columns; c != end; ++c) {
        if (!c->assignment || !(c->bit & selected))
            continue;
        QString part = QString::fromLatin1(c->assignment);
        if (!c->updateParam) {
            const QString name = QStringLiteral(":c%1_").arg(int(c - columns));
            if (bound)
                bound = bindSlots(&part, c->value(*this), name, &slotValues);
            if (!bound)
                part = fillArgs(QString::fromLatin1(c->assignment), c->value(*this));
        }
        parts << part;
    }
    if (parts.isEmpty()) {
        *written = Written::Nothing;
        return true;
    }
    QString where = QString::fromLatin1(table.updateWhere);
    if (bound)
        bound = bindSlots(&where, key, QStringLiteral(":k"), &slotValues);
    if (!bound) {
        // A value a bound slot would not give as its text does: the text as it reads.
        parts.clear();
        for (const EntryColumn *c = columns; c != end; ++c) {
            if (!c->assignment || !(c->bit & selected))
                continue;
            QString part = QString::fromLatin1(c->assignment);
            parts << (c->updateParam ? part : fillArgs(part, c->value(*this)));
        }
        where = QString::fromLatin1(table.updateWhere);
        if (where.contains(QLatin1String("%1")))
            where = fillArgs(where, key);
    }
    QSqlQuery freshUpdate(db);
    QSqlQuery *update = nullptr;
    const QString sql = QString::fromLatin1(table.updatePrefix) + parts.join(QLatin1Char(',')) + where;
    if (bound)
        EntryQueries::prepared(db, connectionName, sql, freshUpdate, &update);
    else
        (update = &freshUpdate)->prepare(sql);
    for (const EntryColumn *c = columns; c != end; ++c)
        if (c->assignment && c->updateParam && (c->bit & selected))
            update->bindValue(QString::fromLatin1(c->updateParam), c->value(*this));
    if (bound)
        for (const auto &slot : qAsConst(slotValues))
            update->bindValue(slot.first, slot.second);
    const bool updated = update->exec();
    if (!updated)
        reportDbError(*update, table.unit, __LINE__);
    *written = updated && presentKnown && update->numRowsAffected() == 0 ? Written::Missed : Written::Updated;
    if (updated && bound)
        CRowUpdatePlans::keep(db, connectionName, table, selected, sql, slotValues, *this, key);
    if (update != &freshUpdate)
        EntryQueries::release(update);
    return updated;
}

bool ADataModelEntry::writeRow(const EntryTable &table, unsigned long long members, const QString &connectionName,
                               unsigned long long *done)
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName, false);
    const QVariantList key = rowKey();
    // A row the batch knows absent is inserted without its count.
    if (EntryQueries::knownAbsentRow(db, connectionName, table.count, key)
        && insertRow(*this, table, db, connectionName, true) == Inserted::Yes) {
        EntryQueries::noteRowWritten(db, connectionName, table.count, key);
        if (done)
            *done = table.insertDone;
        return true;
    }
    // A row the batch knows present is updated without its count; an update that finds it
    // gone after all inserts it, as the count would have.
    const bool presentKnown = EntryQueries::knownPresentRow(db, connectionName, table.count, key);
    bool rowPresent = presentKnown;
    if (!presentKnown) {
        QSqlQuery freshCount(db);
        QSqlQuery *count = nullptr;
        EntryQueries::prepared(db, connectionName, QString::fromLatin1(table.count), freshCount, &count);
        bindRowKey(*count, table.count, key);
        if (!count->exec()) {
            reportDbError(*count, table.unit, __LINE__);
            EntryQueries::release(count);
            return false;
        }
        rowPresent = count->next() && count->value(0).toLongLong() != 0;
        EntryQueries::release(count);
    }
    const EntryColumn *const columns = table.columns;
    const EntryColumn *const end = columns + table.columnCount;

    if (rowPresent) {
        unsigned long long selected = members;
        for (const EntryColumn *c = columns; c != end; ++c)
            if (c->assignment && (c->bit & selected))
                selected |= c->alsoWrites;
        // While many rows are written, an update of these columns kept from an earlier row
        // takes this row's values; else the statement is built here.
        Written written = Written::Updated;
        switch (CRowUpdatePlans::update(connectionName, table, selected, *this, key)) {
        case CRowUpdatePlans::Outcome::Updated:
            break;
        case CRowUpdatePlans::Outcome::NoRowChanged:
            written = presentKnown ? Written::Missed : Written::Updated;
            break;
        case CRowUpdatePlans::Outcome::NotTaken:
            if (!updateRow(table, selected, db, connectionName, key, presentKnown, &written))
                return false;
            break;
        }
        if (written == Written::Nothing)
            return true;
        const bool missed = written == Written::Missed;
        if (!missed) {
            if (done)
                *done = selected & table.updateDoneLimit & ~0x1ull;
            return true;
        }
    }

    if (insertRow(*this, table, db, connectionName, false) != Inserted::Yes)
        return false;
    EntryQueries::noteRowWritten(db, connectionName, table.count, key);
    if (done)
        *done = table.insertDone;
    return true;
}

bool ADataModelEntry::readAllRows(const EntryTable &table, unsigned long long members, const QString &connectionName,
                                  const std::function<ADataModelEntry *(quint64 id)> &make,
                                  const std::function<bool(ADataModelEntry *)> &done)
{
    QSqlDatabase db;
    const EntryLayout *layout = nullptr;
    bool answer = false;
    if (!openRead(table, connectionName, &db, &layout, &answer))
        return answer;
    const char *const where = layout ? std::strstr(layout->select, " WHERE ") : nullptr;
    if (!where || std::strcmp(where, " WHERE Id = ?") != 0 || std::strncmp(layout->select, "SELECT Id,", 10) != 0) {
        qWarning("Rows of %s not read whole in %s line %d", table.table, table.unit, __LINE__);
        return false;
    }
    // In id order, the rows of one id follow each other: the first is the one a read by id finds.
    bool first = true;
    quint64 previous = 0;
    return readRowsWith(
        table, layout, db, members, connectionName, QStringLiteral("Id"), QStringLiteral("ORDER BY Id"),
        [&](const QSqlQuery &row, int, RowTake *take) -> ADataModelEntry * {
            bool ok = false;
            const quint64 id = row.value(0).toULongLong(&ok);
            if (!ok)
                return nullptr;
            if (!first && id == previous) {
                *take = RowTake::Skip;
                return this;
            }
            first = false;
            previous = id;
            return make(id);
        },
        done);
}

bool ADataModelEntry::openRead(const EntryTable &table, const QString &connectionName, QSqlDatabase *db,
                               const EntryLayout **layout, bool *answer)
{
    if (!tableConnection(table, connectionName, db, answer))
        return false;
    *answer = false;
    switch (readPath(table, connectionName)) {
    case ReadPath::Refused:
        return false;
    case ReadPath::Older:
        *layout = table.older;
        break;
    case ReadPath::Current:
        *layout = table.current;
        break;
    }
    return true;
}

bool ADataModelEntry::readRowsInOrder(const EntryTable &table, unsigned long long members,
                                      const QString &connectionName, const QString &extra, const QString &orderBy,
                                      const std::function<ADataModelEntry *(const QSqlQuery &, int, RowTake *)> &make,
                                      const std::function<bool(ADataModelEntry *)> &done)
{
    QSqlDatabase db;
    const EntryLayout *layout = nullptr;
    bool answer = false;
    if (!openRead(table, connectionName, &db, &layout, &answer))
        return answer;
    return readRowsWith(table, layout, db, members, connectionName, extra, orderBy, make, done);
}

bool ADataModelEntry::readRowsWith(const EntryTable &table, const EntryLayout *layout, const QSqlDatabase &db,
                                   unsigned long long members, const QString &connectionName, const QString &extra,
                                   const QString &orderBy,
                                   const std::function<ADataModelEntry *(const QSqlQuery &, int, RowTake *)> &make,
                                   const std::function<bool(ADataModelEntry *)> &done)
{
    // The layout's own select without its WHERE part, the caller's columns after its own.
    const QString select = layout ? QString::fromLatin1(layout->select) : QString();
    const int from = select.indexOf(QLatin1String(" FROM "));
    const int where = select.indexOf(QLatin1String(" WHERE "));
    if (!select.startsWith(QLatin1String("SELECT ")) || from < 0 || where < from) {
        qWarning("Rows of %s not read whole in %s line %d", table.table, table.unit, __LINE__);
        return false;
    }
    const int extraAt = select.left(from).count(QLatin1Char(',')) + 1;
    const QString whole = select.left(from) + QLatin1String(", ") + extra + select.mid(from, where - from)
        + QLatin1Char(' ') + orderBy;
    // Straight from the statement where the driver's is SQLite: the readers take the same
    // values, without the driver's cache of every column of the row.
    QSqlQuery rows;
    if (!SqliteRows::select(db, whole, &rows)) {
        rows = QSqlQuery(db);
        rows.setForwardOnly(true);
        if (!rows.exec(whole)) {
            reportDbError(rows, table.unit, __LINE__);
            return false;
        }
    }
    while (rows.next()) {
        RowTake take = RowTake::FromRow;
        ADataModelEntry *entry = make(rows, extraAt, &take);
        if (!entry)
            return false;
        if (take == RowTake::Skip)
            continue;
        if (take == RowTake::OwnRead) {
            if (!entry->serialize(false, members, connectionName))
                return false;
        } else {
            for (int i = 0; i < layout->readCount; ++i) {
                const EntryRead &read = layout->reads[i];
                if ((read.bit & members) && !read.take(*entry, rows, read.index))
                    return false;
            }
        }
        if (!done(entry))
            return false;
    }
    if (rows.lastError().isValid()) {
        reportDbError(rows, table.unit, __LINE__);
        return false;
    }
    return true;
}

namespace {
// The parts of "INSERT INTO <table> (<names>) VALUES (<values>)": the text up to the values'
// parenthesis and each value (a ":name" placeholder or a literal); false for any other form.
bool splitInsert(const char *insert, QString *head, QStringList *values)
{
    const QString text = QString::fromLatin1(insert);
    const QLatin1String marker(") VALUES (");
    const int at = text.indexOf(marker);
    if (!text.startsWith(QLatin1String("INSERT INTO ")) || at < 0 || !text.endsWith(QLatin1Char(')')))
        return false;
    const int open = text.indexOf(QLatin1Char('('));
    const QString list = text.mid(at + marker.size(), text.size() - at - marker.size() - 1);
    if (open < 0 || open > at || list.contains(QLatin1Char('(')) || list.contains(QLatin1Char('\'')))
        return false;
    const int names = text.mid(open + 1, at - open - 1).split(QLatin1Char(',')).size();
    *values = list.split(QLatin1Char(','));
    if (values->size() != names)
        return false;
    for (QString &value : *values)
        value = value.trimmed();
    *head = text.left(at + 1) + QLatin1String(" VALUES ");
    return true;
}

} // namespace

bool ADataModelEntry::insertRows(const EntryTable &table, const std::vector<ADataModelEntry *> &entries,
                                 unsigned long long members, const QString &connectionName)
{
    if (entries.empty())
        return true;
    QSqlDatabase db;
    bool answer = false;
    if (!tableConnection(table, connectionName, &db, &answer))
        return answer;
    auto oneByOne = [&](std::size_t first, std::size_t end) {
        bool written = true;
        for (std::size_t i = first; i < end; ++i)
            written = entries[i]->serializeRow(table, true, members, connectionName, nullptr) && written;
        return written;
    };
    QString head;
    QStringList values;
    sqlite3 *const handle = SqliteRows::handle(db);
    if (!handle || !table.columns || !table.insert || !splitInsert(table.insert, &head, &values))
        return oneByOne(0, entries.size());
    // Each value's column (null: bound as NULL, as an unbound name is); literals stay text.
    std::vector<const EntryColumn *> bound;
    QStringList placeholders;
    for (const QString &value : qAsConst(values)) {
        if (!value.startsWith(QLatin1Char(':'))) {
            placeholders << value;
            continue;
        }
        const EntryColumn *column = nullptr;
        for (int c = 0; c < table.columnCount && !column; ++c)
            if (table.columns[c].insertParam && value == QLatin1String(table.columns[c].insertParam))
                column = &table.columns[c];
        bound.push_back(column);
        placeholders << QStringLiteral("?");
    }
    const QString rowText = QLatin1Char('(') + placeholders.join(QLatin1Char(',')) + QLatin1Char(')');
    // Within SQLite's smallest limit of bound values per statement (999).
    const std::size_t perStatement = std::clamp<std::size_t>(999 / std::max<std::size_t>(1, bound.size()), 1, 200);
    entries.front()->writeTableVersions(table.major, table.minor, connectionName, nullptr);
    // All rows or none (the version row stays, as a single write leaves it): a failed row
    // takes back the rows written before it.
    QSqlQuery savepoint(db);
    const bool undoable = savepoint.exec(QStringLiteral("SAVEPOINT entry_rows"));
    bool written = true;
    std::unique_ptr<CRawStatement> full;
    // The entries of one table share their kind of key: a key that is the row id alone lets
    // the written rows be noted by their ids, without a key list each.
    const QVariantList firstKey = entries.front()->rowKey();
    const bool keyedByRowId = firstKey.size() == 1 && firstKey.front().userType() == QMetaType::ULongLong
                              && firstKey.front().toULongLong() == entries.front()->rowId();
    for (std::size_t first = 0; first < entries.size(); first += perStatement) {
        const std::size_t end = std::min(entries.size(), first + perStatement);
        const std::size_t rows = end - first;
        std::unique_ptr<CRawStatement> partial;
        std::unique_ptr<CRawStatement> &insert = rows == perStatement ? full : partial;
        if (!insert) {
            QStringList all;
            for (std::size_t r = 0; r < rows; ++r)
                all << rowText;
            insert = std::make_unique<CRawStatement>(handle, head + all.join(QLatin1Char(',')), kDataModelEntryUnit);
        }
        bool ready = insert->prepared();
        int index = 0;
        for (std::size_t i = first; ready && i < end; ++i)
            for (const EntryColumn *column : bound)
                ready = ready && insert->bind(++index, column ? column->value(*entries[i]) : QVariant());
        if (!ready || !insert->run()) {
            written = oneByOne(first, end) && written;
            continue;
        }
        if (keyedByRowId) {
            std::vector<quint64> ids;
            ids.reserve(rows);
            for (std::size_t i = first; i < end; ++i)
                ids.push_back(entries[i]->rowId());
            EntryQueries::noteRowsWritten(db, connectionName, table.count, ids);
            continue;
        }
        for (std::size_t i = first; i < end; ++i)
            EntryQueries::noteRowWritten(db, connectionName, table.count, entries[i]->rowKey());
    }
    if (undoable) {
        if (!written && !savepoint.exec(QStringLiteral("ROLLBACK TO entry_rows")))
            reportDbError(savepoint, table.unit, __LINE__);
        if (!savepoint.exec(QStringLiteral("RELEASE entry_rows")))
            reportDbError(savepoint, table.unit, __LINE__);
    }
    return written;
}

bool ADataModelEntry::readRow(const EntryTable &table, const EntryLayout &layout, unsigned long long members,
                              const QString &connectionName, unsigned long long *done)
{
    QSqlDatabase db;
    if (openConnection(connectionName, layout.connectionWarning, table.unit, __LINE__, &db) != Connection::Open)
        return false;
    const QVariantList key = rowKey();
    auto take = [&](const QSqlQuery &row) {
        for (int i = 0; i < layout.readCount; ++i) {
            const EntryRead &read = layout.reads[i];
            if ((read.bit & members) && !read.take(*this, row, read.index))
                return false;
        }
        if (done)
            *done = members & layout.doneLimit;
        return true;
    };
    // A table being read row by row is taken from one read of the whole table.
    if (const QSqlQuery *row = EntryQueries::tableRow(db, connectionName, layout.select, key))
        return take(*row);
    QSqlQuery fresh(db);
    QSqlQuery *select = nullptr;
    EntryQueries::prepared(db, connectionName, QString::fromLatin1(layout.select), fresh, &select);
    const auto released = qScopeGuard([select] { EntryQueries::release(select); });
    bindRowKey(*select, layout.select, key);
    if (!select->exec()) {
        reportDbError(*select, table.unit, __LINE__);
        return false;
    }
    if (!select->next())
        return layout.missingRowResult;
    return take(*select);
}

namespace {
// Removes one row: statement with key bound to it, on an open db.
bool removeKeyedRow(const QSqlDatabase &open, const QString &connectionName, const char *statement, const char *unit,
                    const QVariantList &key)
{
    QSqlQuery fresh(open);
    QSqlQuery *remove = nullptr;
    EntryQueries::prepared(open, connectionName, QString::fromLatin1(statement), fresh, &remove);
    bindRowKey(*remove, statement, key);
    const bool removed = remove->exec();
    if (!removed)
        ADataModelEntry::reportDbError(*remove, unit, __LINE__);
    EntryQueries::release(remove);
    return removed;
}

// A kept row's removal, run later on its deferral's connection (named: the deferral's).
bool removeKeptRow(const QString &connectionName, const CRowRemovalDeferral::KeptRow &row)
{
    const QSqlDatabase open = QSqlDatabase::database(connectionName, false);
    return open.isOpen() && removeKeyedRow(open, connectionName, row.statement, row.unit, row.keyValues());
}
} // namespace

bool ADataModelEntry::removeRow(const EntryTable &table, const QString &connectionName)
{
    if (!table.remove)
        return false;
    QSqlDatabase db;
    const char *warning = table.removeWarning ? table.removeWarning : table.connectionWarning;
    if (openConnection(connectionName, warning, table.unit, __LINE__, &db) != Connection::Open)
        return false;
    const char *statement = table.remove;
    const char *unit = table.unit;
    const QVariantList key = rowKey();
    // A database about to be thrown away keeps the removal for the case it stays after all.
    CRowRemovalDeferral::KeptRow kept;
    kept.remove = &removeKeptRow;
    kept.statement = statement;
    kept.warning = warning;
    kept.unit = unit;
    if (kept.setKey(key)) {
        if (CRowRemovalDeferral::defer(connectionName, kept))
            return true;
    } else if (CRowRemovalDeferral::defer(connectionName, [statement, unit, connectionName, warning, key] {
                   QSqlDatabase open;
                   return openConnection(connectionName, warning, unit, __LINE__, &open) == Connection::Open
                       && removeKeyedRow(open, connectionName, statement, unit, key);
               })) {
        return true;
    }
    return removeKeyedRow(db, connectionName, statement, unit, key);
}

} // namespace P7742::DataModel
