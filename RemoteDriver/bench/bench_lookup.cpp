// Property lookups through the driver: cold (object cache emptied before each lookup, so
// the definition is read from the database) against warm (answered from the cache), on the
// fixture and on a database of 300,000 GUID-object rows; the warm lookup against a plain hash
// find; access-level changes with the statements they run.
#include "BenchRunner.h"
#include "CDeviceProperty.h"
#include "CInvalidDatabaseException.h"
#include "CRemoteDriver.h"
#include "driverCache/CDriverCache.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariantList>

#include <cstdio>
#include <memory>
#include <vector>

using namespace quorvel::RemLib::RemoteDriver;

namespace {

const quorvel::CoreLib::DataTypes::CDeviceGuid Guid(0xA7000009);
const char *const Names[] = { "ChStatus_MsDelay", "Input_Mode", "Config_Mute", "Eq_Steps" };
constexpr int NameCount = int(sizeof Names / sizeof Names[0]);

// The driver on the fixture beside the program; null when it is missing.
CRemoteDriver *driver()
{
    static CRemoteDriver *instance = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        try {
            // Owned by the application object, so it goes before Qt shuts down.
            instance = new CRemoteDriver(QCoreApplication::instance());
        } catch (CInvalidDatabaseException *e) {
            std::fprintf(stderr, "driver database: %s\n", e->m_message.toLocal8Bit().constData());
            delete e;
        }
    }
    return instance;
}

constexpr int BigGuids = 100;
constexpr int BigObjects = 3000;

// A copy of the fixture with 3,000 more objects, each attached to 100 GUIDs and to the
// looked-up GUID: 303,000 GUID-object rows. Built once in a temporary folder; empty on failure.
QString bigDatabase()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty() || !dir.isValid())
        return path;
    const QString file = dir.filePath(QStringLiteral("big.db3"));
    if (!QFile::copy(QCoreApplication::applicationDirPath() + QLatin1String("/qvRemLib.db3"),
                     file))
        return path;
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("bench-build"));
        db.setDatabaseName(file);
        ok = db.open() && db.transaction();
        QSqlQuery objects(db);
        ok = ok &&
            objects.prepare(QStringLiteral("INSERT INTO objects (id, Name, objectnumber, "
                                           "MaxChannel, MaxRecord, Min, Max, Step, Format, "
                                           "Flags, Access) VALUES (?, ?, ?, 4, 0, 0, 100, 1, "
                                           "'%5.1d', 3, 0)"));
        QVariantList ids, names, numbers;
        for (int i = 0; i < BigObjects; ++i) {
            ids << 100000 + i;
            names << QStringLiteral("Bench_%1").arg(i);
            numbers << 2000 + i;
        }
        objects.addBindValue(ids);
        objects.addBindValue(names);
        objects.addBindValue(numbers);
        ok = ok && objects.execBatch();
        QSqlQuery links(db);
        ok = ok && links.prepare(QStringLiteral("INSERT INTO guidsandobjects VALUES (?, ?)"));
        QVariantList objectIds, guids;
        for (int g = 0; g <= BigGuids; ++g) {
            const QString guid = g == BigGuids ? QStringLiteral("A7000009")
                                               : QStringLiteral("A71%1").arg(g, 5, 10, QLatin1Char('0'));
            for (int i = 0; i < BigObjects; ++i) {
                objectIds << 100000 + i;
                guids << guid;
            }
        }
        links.addBindValue(objectIds);
        links.addBindValue(guids);
        ok = ok && links.execBatch() && db.commit() && QSqlQuery(db).exec(QStringLiteral("ANALYZE"));
        QSqlQuery count(db);
        if (ok && count.exec(QStringLiteral("SELECT count(*) FROM guidsandobjects")) && count.next())
            std::printf("# big database: %d guidsandobjects rows\n", count.value(0).toInt());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-build"));
    if (ok)
        path = file;
    return path;
}

void lookups(long n, bool cold)
{
    CRemoteDriver *remote = driver();
    if (!remote)
        return;
    // The properties are made once: the loop times the driver, not QObject construction.
    static std::vector<std::unique_ptr<CDeviceProperty>> properties;
    if (properties.empty()) {
        for (const char *name : Names) {
            properties.push_back(std::make_unique<CDeviceProperty>());
            properties.back()->setPropertyName(QLatin1String(name), QString());
        }
    }
    for (long i = 0; i < n; ++i) {
        if (cold)
            remote->driverCache()->objectItems()->clear();
        CDeviceProperty &property = *properties[std::size_t(i % NameCount)];
        remote->devicePropertyInfo(Guid, property, 1);
        benchKeep(property);
    }
}

// Cold lookups on the big database; the driver goes back to the fixture afterwards.
void bigLookups(long n)
{
    CRemoteDriver *remote = driver();
    const QString big = bigDatabase();
    if (!remote || big.isEmpty())
        return;
    const QString fixture = remote->databasePath();
    remote->reOpenDatabase(big);
    lookups(n, true);
    remote->reOpenDatabase(fixture);
}

// The floor of a warm lookup: a hash find of a prebuilt key in a table of the same size.
void hashFinds(long n)
{
    static QHash<QString, int> table;
    static QStringList keys;
    if (table.isEmpty()) {
        for (int i = 0; i < 64; ++i)
            table.insert(QStringLiteral("A7000009_0001_Object%1").arg(i), i);
        for (int i = 0; i < NameCount; ++i) {
            keys << QStringLiteral("A7000009_0001_%1").arg(QLatin1String(Names[i]));
            table.insert(keys.last(), i);
        }
    }
    for (long i = 0; i < n; ++i) {
        const auto found = table.constFind(keys.at(int(i % NameCount)));
        benchKeep(found);
    }
}

// Access-level changes back and forth through change(driver, level); prints once how many
// statements one change runs.
template<typename Change> void levelChanges(long n, const char *label, Change change)
{
    CRemoteDriver *remote = driver();
    if (!remote)
        return;
    CDriverCache *cache = remote->driverCache();
    const int before = cache->queryCount();
    for (long i = 0; i < n; ++i)
        change(*remote, quint8(i % 2 == 0 ? 7 : 1));
    remote->setDeviceAccessLevel(1);
    static QSet<QString> told;
    if (n > 0 && !told.contains(QLatin1String(label))) {
        told.insert(QLatin1String(label));
        std::printf("# %s: %.1f statements per change\n", label,
                    double(cache->queryCount() - before) / double(n + (n % 2)));
    }
}

} // namespace

BENCH_CASE("devicePropertyInfo, cold object cache", 5000, [](long n) { lookups(n, true); });

BENCH_CASE("devicePropertyInfo, cold, 300,000 rows", 5000, bigLookups);

BENCH_CASE("devicePropertyInfo, warm object cache", 2000000, [](long n) { lookups(n, false); });

// The cache look-up alone inside the warm devicePropertyInfo: the rest is filling the property.
BENCH_CASE("object cache look-up by name, warm", 2000000, [](long n) {
    CRemoteDriver *remote = driver();
    if (!remote)
        return;
    const QString name = QLatin1String(Names[2]);
    for (long i = 0; i < n; ++i) {
        CDriverCacheObjectItem *item = nullptr;
        remote->driverCache()->driverObject(item, Guid, 1, name);
        benchKeep(item);
    }
});

BENCH_CASE("QHash find of a prebuilt key", 2000000, hashFinds);

BENCH_CASE("setDeviceAccessLevel 1 <-> 7", 2000, [](long n) {
    levelChanges(n, "setDeviceAccessLevel",
                 [](CRemoteDriver &remote, quint8 level) { remote.setDeviceAccessLevel(level); });
});

// What a change cost before: the three cache levels set one by one, each refilling the cache.
BENCH_CASE("three level setters 1 <-> 7 (one refill each)", 2000, [](long n) {
    levelChanges(n, "three setters", [](CRemoteDriver &remote, quint8 level) {
        CDriverCache *cache = remote.driverCache();
        cache->setGuidSupportedLevel(level);
        cache->setControlFunctionAccessLevel(level);
        cache->setDevicePropertyFilterAccessLevel(level);
    });
});
