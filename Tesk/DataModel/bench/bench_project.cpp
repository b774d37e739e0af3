// A whole project on a temporary working database: 100 amplifiers x 4 channels in the
// project with their properties and 2,000 remote items on 10 views, built through the data
// set, read back through getRecord and from the saved file through the entries, against raw
// SQLite through its C API (same rows, same PRAGMAs, autocommit and one transaction). Then
// the property road: property-value setRecord calls (with the heap allocations they make),
// a plain QHash of the same keys as the baseline, and the median latency of a single-change
// write (a group node renamed, one UPDATE).
#include "DataModel/commonData.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/projectSchema.h"
#include "DataModel/remoteControl.h"
#include "DataModel/view.h"

#include "CDeviceInfo.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
std::atomic<unsigned long long> g_allocations { 0 };
}

// Every heap block (Qt's containers and strings allocate with malloc, operator new too) is
// counted by interposing the C allocator; sanitizer builds keep theirs and count nothing.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
extern "C" {
void *__libc_malloc(std::size_t);
void *__libc_calloc(std::size_t, std::size_t);
void *__libc_realloc(void *, std::size_t);
void *malloc(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void *calloc(std::size_t count, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void *realloc(void *p, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
}
#endif

using namespace P7742::DataModel;
using Key = CCommonData::DevicePropertyKey;

namespace {
struct Phase
{
    double nsPerOp = 0;
};

template<typename F> Phase measure(const char *name, int count, double baselineNs, F &&step)
{
    const unsigned long long allocationsBefore = g_allocations.load();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < count; ++i)
        step(i);
    const qint64 ns = timer.nsecsElapsed();
    const double perOp = double(ns) / count;
    const double allocations = double(g_allocations.load() - allocationsBefore) / count;
    std::printf("%-36s %9d ops %9.1f ms total %9.3f us/op %10.0f ops/s %6.1f allocs/op", name,
                count, ns / 1e6, perOp / 1000.0, 1e9 / perOp, allocations);
    if (baselineNs > 0)
        std::printf("  x%.1f of QHash lookup", perOp / baselineNs);
    std::printf("\n");
    return { perOp };
}
} // namespace

namespace {
namespace Gui = quorvel::Gui;
const char *const kPragmas[] = { "PRAGMA synchronous = OFF", "PRAGMA journal_mode = MEMORY",
                                 "PRAGMA temp_store = MEMORY" };
constexpr int kDevices = 100;
constexpr int kChannels = 4;
constexpr int kViews = 10;
constexpr int kItems = 2000;
constexpr int kDeviceProperties = 50;
constexpr int kChannelProperties = 150;
constexpr unsigned long long kDeviceMask = 0x4c081000;
constexpr unsigned long long kChannelMask = 0x2001000;
constexpr unsigned long long kItemMask = 0x1DC710D9EE1;

// Opens the connection with the working database's PRAGMAs (they last as long as it is open).
bool openWithPragmas(QSqlDatabase db)
{
    if (!db.open())
        return false;
    QSqlQuery q(db);
    for (const char *pragma : kPragmas)
        q.exec(QString::fromLatin1(pragma));
    return true;
}

// A working database under connection with the project's tables and PRAGMAs.
bool openProjectDb(const QString &path, const QString &connection)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!openWithPragmas(db))
        return false;
    QSqlQuery q(db);
    for (const char *create : ProjectSchema::createTables)
        q.exec(QString::fromLatin1(create));
    return true;
}

struct Timed
{
    double ms = 0;
    int rows = 0;
    double usPerRow() const { return rows ? ms * 1000.0 / rows : 0; }
};

template<typename F> Timed timed(int rows, F &&f)
{
    QElapsedTimer timer;
    timer.start();
    f();
    return { timer.nsecsElapsed() / 1e6, rows };
}

void report(const char *phase, const Timed &t, const Timed &raw = {})
{
    std::printf("%-44s %6d rows %9.2f ms %9.2f us/row", phase, t.rows, t.ms, t.usPerRow());
    if (raw.rows && raw.ms > 0)
        std::printf("  x%.1f of raw SQLite", t.usPerRow() / raw.usPerRow());
    std::printf("\n");
}

// The model's property names in the driver database fixture (device-wide and per channel),
// topped up with generated names.
void propertyNames(QStringList &device, QStringList &channel)
{
#ifdef DROVNA_FIXTURE_DB
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-driver"));
        db.setDatabaseName(QStringLiteral(DROVNA_FIXTURE_DB));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral(
                "SELECT Name, MaxChannel FROM objects JOIN guidsandobjects ON id = objectid "
                "WHERE guid = 'A7000009' ORDER BY id"));
            while (q.next())
                (q.value(1).toInt() > 0 ? channel : device).append(q.value(0).toString());
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-driver"));
#endif
    std::printf("driver names: %d device-wide, %d per channel\n", int(device.size()),
                int(channel.size()));
    for (int i = device.size(); i < kDeviceProperties; ++i)
        device.append(QStringLiteral("Gen_Device_%1").arg(i));
    for (int i = channel.size(); i < kChannelProperties; ++i)
        channel.append(QStringLiteral("ChStatus_Gen_%1").arg(i));
}

CRemoteControlRecord itemRecord(int i)
{
    CRemoteControlRecord r;
    r.setUniqueId(QVariant::fromValue(quint64(i + 1)));
    r.setViewId(quint64(1000 + i % kViews));
    r.setGeometry(QRectF(10 * (i % 50), 40 * (i / 50), 60, 30));
    r.setDisplayName(QStringLiteral("Control %1").arg(i));
    r.setControlType(Gui::RCT_Fader);
    r.setTargetType(Gui::TT_DirectAccess);
    r.setFunctionKey(CCommonData::DevicePropertyKey(quint16(i % kDevices + 1), i % kChannels + 1,
                                                    QStringLiteral("Config_Mute"), 0));
    return r;
}

// Raw SQLite: the same rows through one reused prepared statement per table, then selected
// back by id. inTransaction wraps the inserts in one transaction.
struct RawTimes
{
    Timed devices, channels, items, read;
};

bool rawStep(sqlite3_stmt *s)
{
    const bool ok = sqlite3_step(s) == SQLITE_DONE || sqlite3_column_count(s) > 0;
    sqlite3_reset(s);
    return ok;
}

RawTimes rawSqlite(const QString &path, bool inTransaction)
{
    sqlite3 *db = nullptr;
    RawTimes t;
    if (sqlite3_open(path.toUtf8().constData(), &db) != SQLITE_OK)
        return t;
    for (const char *pragma : kPragmas)
        sqlite3_exec(db, pragma, nullptr, nullptr, nullptr);
    for (const char *create : ProjectSchema::createTables)
        sqlite3_exec(db, create, nullptr, nullptr, nullptr);
    auto prepare = [db](const char *sql) {
        sqlite3_stmt *s = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
        return s;
    };
    sqlite3_stmt *dev =
        prepare("INSERT INTO Devices (Id, Name, Model, SubnetId, DeviceId, InputMode, OutputMode) "
                "VALUES (?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt *chan = prepare("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, "
                                 "SpeakerSetup, Name) VALUES (?, ?, ?, ?)");
    sqlite3_stmt *item =
        prepare("INSERT INTO Controls (Id, Type, PosX, PosY, Width, Height, ViewId, DisplayName, "
                "TargetType, TargetId, TargetChannel, TargetProperty, TargetRecord) "
                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    auto begin = [&] {
        if (inTransaction)
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    };
    auto commit = [&] {
        if (inTransaction)
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    };
    t.devices = timed(kDevices, [&] {
        begin();
        for (int i = 1; i <= kDevices; ++i) {
            const QByteArray name = QStringLiteral("Amp %1").arg(i).toUtf8();
            sqlite3_bind_int(dev, 1, i);
            sqlite3_bind_text(dev, 2, name.constData(), name.size(), SQLITE_TRANSIENT);
            sqlite3_bind_text(dev, 3, "Tovan", -1, SQLITE_STATIC);
            sqlite3_bind_int(dev, 4, 1);
            sqlite3_bind_int(dev, 5, i);
            sqlite3_bind_int(dev, 6, 0);
            sqlite3_bind_int(dev, 7, 0);
            rawStep(dev);
        }
        commit();
    });
    t.channels = timed(kDevices * kChannels, [&] {
        begin();
        for (int i = 0; i < kDevices * kChannels; ++i) {
            sqlite3_bind_int(chan, 1, i % kChannels + 1);
            sqlite3_bind_int(chan, 2, i / kChannels + 1);
            sqlite3_bind_int(chan, 3, 71);
            sqlite3_bind_text(chan, 4, "", 0, SQLITE_STATIC);
            rawStep(chan);
        }
        commit();
    });
    t.items = timed(kItems, [&] {
        begin();
        for (int i = 0; i < kItems; ++i) {
            const QByteArray name = QStringLiteral("Control %1").arg(i).toUtf8();
            const int values[] = { i + 1, int(Gui::RCT_Fader), 10 * (i % 50), 40 * (i / 50), 60,
                                   30,    1000 + i % kViews };
            for (int c = 0; c < 7; ++c)
                sqlite3_bind_int(item, c + 1, values[c]);
            sqlite3_bind_text(item, 8, name.constData(), name.size(), SQLITE_TRANSIENT);
            sqlite3_bind_int(item, 9, int(Gui::TT_DirectAccess));
            sqlite3_bind_int(item, 10, i % kDevices + 1);
            sqlite3_bind_int(item, 11, i % kChannels + 1);
            sqlite3_bind_text(item, 12, "Config_Mute", -1, SQLITE_STATIC);
            sqlite3_bind_int(item, 13, 0);
            rawStep(item);
        }
        commit();
    });
    sqlite3_stmt *selDev = prepare(
        "SELECT Name, Model, SubnetId, DeviceId, InputMode, OutputMode FROM Devices WHERE Id = ?");
    sqlite3_stmt *selChan = prepare("SELECT SpeakerSetup, Name FROM DeviceChannels WHERE Id = ?");
    sqlite3_stmt *selItem = prepare("SELECT * FROM Controls WHERE Id = ?");
    long long sum = 0;
    t.read = timed(kDevices + kDevices * kChannels + kItems, [&] {
        auto select = [&](sqlite3_stmt *s, int count) {
            for (int id = 1; id <= count; ++id) {
                sqlite3_bind_int(s, 1, id);
                if (sqlite3_step(s) == SQLITE_ROW)
                    sum += sqlite3_column_int(s, 0) + sqlite3_column_bytes(s, 1);
                sqlite3_reset(s);
            }
        };
        select(selDev, kDevices);
        select(selChan, kDevices * kChannels);
        select(selItem, kItems);
    });
    for (sqlite3_stmt *s : { dev, chan, item, selDev, selChan, selItem })
        sqlite3_finalize(s);
    sqlite3_close(db);
    if (sum < 0)
        std::printf("?");
    return t;
}

// The project through the data set; returns the keys of every property made.
std::vector<Key> buildProject(CProjectDataSet &set, Timed &devices, Timed &channels,
                              Timed &properties, Timed &items)
{
    CCommonData *common = set.commonData();
    QStringList deviceNames, channelNames;
    propertyNames(deviceNames, channelNames);
    devices = timed(kDevices, [&] {
        for (int i = 1; i <= kDevices; ++i) {
            quorvel::RemLib::CDeviceInfo info(QStringLiteral("Amp %1").arg(i), DeviceType::Tovan);
            info.remId = CCommonData::RemId(quint8(1 + i / 64), quint8(i % 64));
            DeviceReport answers;
            answers.channelCount = kChannels;
            common->addDevice(quint16(i), info, answers);
            CDeviceRecord in;
            in.setFlags(DF_InProject);
            set.setRecord(uint(i), &in);
        }
    });
    channels = timed(kDevices * kChannels, [&] {
        for (int i = 0; i < kDevices * kChannels; ++i) {
            CDeviceChannelRecord in;
            in.setFlags(DCF_InProject);
            set.setRecord(
                CCommonData::ChannelKey(quint16(i / kChannels + 1), i % kChannels + 1).toString(),
                &in);
        }
    });
    std::vector<Key> keys;
    keys.reserve(size_t(kDevices) * (kDeviceProperties + kChannels * kChannelProperties));
    for (int d = 1; d <= kDevices; ++d) {
        for (const QString &name : deviceNames)
            keys.emplace_back(quint16(d), 0, name, 0);
        for (int c = 1; c <= kChannels; ++c) {
            for (const QString &name : channelNames)
                keys.emplace_back(quint16(d), c, name, 0);
        }
    }
    properties = timed(int(keys.size()), [&] {
        for (const Key &key : keys) {
            CDevicePropertyRecord record;
            record.setKey(key);
            record.setPropertyType(CDevicePropertyRecord::PT_Property);
            record.setValue(0);
            set.addDeviceProperty(&record);
        }
    });
    for (int v = 0; v < kViews; ++v) {
        CRemoteViewPropertiesRecord view;
        view.setUniqueId(QVariant::fromValue(quint64(1000 + v)));
        view.setViewType(VT_RemoteView);
        view.setDisplayName(QStringLiteral("View %1").arg(v));
        set.addViewProperties(&view);
    }
    items = timed(kItems, [&] {
        for (int i = 0; i < kItems; ++i)
            set.addRemoteItem(itemRecord(i));
    });
    std::printf("project: %d devices, %d channels, %d properties (%d per device, %d per channel), "
                "%d items on %d "
                "views\n",
                set.deviceCount(), set.deviceChannelCount(), set.amplifierPropertyCount(0),
                kDeviceProperties, kChannelProperties, set.remoteItemCount(), kViews);
    return keys;
}

// Every record through getRecord.
Timed readThroughRecords(const CProjectDataSet &set, const std::vector<Key> &keys)
{
    int read = 0;
    Timed t = timed(0, [&] {
        for (int i = 1; i <= kDevices; ++i) {
            CDeviceRecord r(kDeviceMask | VM_Flags);
            r.setDeviceId(quint16(i));
            read += set.getRecord(&r);
            for (int c = 1; c <= kChannels; ++c) {
                CDeviceChannelRecord ch(kChannelMask | 0x6D0A0000);
                ch.setDeviceChannelId(CCommonData::ChannelKey(quint16(i), c));
                read += set.getRecord(&ch);
            }
        }
        for (int i = 1; i <= kItems; ++i) {
            CRemoteControlRecord r(kItemMask);
            r.setUniqueId(QVariant::fromValue(quint64(i)));
            read += set.getRecord(&r);
        }
    });
    t.rows = read;
    Timed props = timed(int(keys.size()), [&] {
        for (const Key &key : keys) {
            CDevicePropertyRecord r(CDevicePropertyRecord::M_Value);
            r.setUniqueId(key.toString());
            set.getRecord(&r);
        }
    });
    report("getRecord: properties", props);
    return t;
}

// Every row of the saved file through fresh entries, as a project open reads them.
Timed readSavedFile(const QString &connection)
{
    int read = 0;
    Timed t = timed(0, [&] {
        QSqlQuery rows(QSqlDatabase::database(connection));
        rows.exec(QStringLiteral("SELECT Id, Model FROM Devices"));
        while (rows.next()) {
            std::unique_ptr<ADeviceData> device(ADeviceData::createDevice(
                quorvel::CoreLib::deviceStringToEnum(rows.value(1).toString())));
            if (!device)
                continue;
            device->setDeviceId(ADeviceData::DeviceKey(quint16(rows.value(0).toUInt())));
            read += device->serialize(false, kDeviceMask | VM_UniqueId, connection);
        }
        rows.exec(QStringLiteral("SELECT DeviceId, DeviceChannel FROM DeviceChannels"));
        while (rows.next()) {
            CDeviceChannel channel;
            channel.setDeviceChannelId(
                CCommonData::ChannelKey(quint16(rows.value(0).toUInt()), rows.value(1).toInt()));
            read += channel.serialize(false, kChannelMask | VM_UniqueId, connection);
        }
        rows.exec(QStringLiteral("SELECT Id FROM Controls"));
        while (rows.next()) {
            CRemoteControlData item;
            item.setUniqueId(rows.value(0).toULongLong());
            read += item.serialize(false, kItemMask, connection);
        }
    });
    t.rows = read;
    return t;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString connection = QStringLiteral("bench-project");
    if (!openProjectDb(dir.filePath(QStringLiteral("project.db")), connection))
        return 1;
    CProjectDataSet set;
    set.setDbConnectionName(connection);

    Timed devices, channels, properties, items;
    const std::vector<Key> projectKeys = buildProject(set, devices, channels, properties, items);
    const RawTimes autocommit = rawSqlite(dir.filePath(QStringLiteral("raw-autocommit.db")), false);
    const RawTimes transaction =
        rawSqlite(dir.filePath(QStringLiteral("raw-transaction.db")), true);
    report("raw SQLite autocommit: Devices", autocommit.devices);
    report("raw SQLite autocommit: DeviceChannels", autocommit.channels);
    report("raw SQLite autocommit: Controls", autocommit.items);
    report("raw SQLite one transaction: Devices", transaction.devices);
    report("raw SQLite one transaction: DeviceChannels", transaction.channels);
    report("raw SQLite one transaction: Controls", transaction.items);
    report("raw SQLite: select back by id", autocommit.read);
    report("build: devices in the project", devices, autocommit.devices);
    report("build: channels in the project", channels, autocommit.channels);
    report("build: remote items", items, autocommit.items);
    report("build: properties (memory)", properties);
    report("getRecord: devices, channels, items", readThroughRecords(set, projectKeys),
           autocommit.read);

    // The saved file, opened under a connection of its own.
    QSqlDatabase::database(connection).close();
    const QString saved = dir.filePath(QStringLiteral("saved.db"));
    QFile::copy(dir.filePath(QStringLiteral("project.db")), saved);
    openWithPragmas(QSqlDatabase::database(connection, false));
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-saved"));
        db.setDatabaseName(saved);
        db.open();
    }
    report("saved file through entries", readSavedFile(QStringLiteral("bench-saved")),
           autocommit.read);

    // The property road over 20,000 of the project's properties.
    const int propertyCount = 20000;
    std::vector<Key> keys(projectKeys.begin(), projectKeys.begin() + propertyCount);
    QVector<QVariant> ids;
    for (const Key &key : keys)
        ids.append(QVariant(key.toString()));
    std::printf("road properties: %d\n", propertyCount);

    QHash<Key, int> plain;
    measure("QHash insert (baseline)", propertyCount, 0,
            [&](int i) { plain.insert(keys[size_t(i)], i); });
    const int calls = 1000000;
    long long sum = 0;
    const Phase lookupBase = measure("QHash lookup (baseline)", calls, 0, [&](int i) {
        sum += plain.value(keys[size_t(i % propertyCount)]);
    });

    CDevicePropertyRecord change(CDevicePropertyRecord::M_Value);
    unsigned long long changed = 0;
    const Phase road = measure("setRecord (property value)", calls, lookupBase.nsPerOp, [&](int i) {
        change.setValue(i);
        changed += set.setRecord(ids[i % propertyCount], &change) != 0;
    });
    std::printf("property road: %.0f calls/s (reference at least 200000), %llu changes\n",
                1e9 / road.nsPerOp, changed);

    // Single-change writes: one group node renamed, one UPDATE each.
    CGroupRecord group;
    group.setGroupType(GT_Group);
    group.setParentId(1);
    const quint64 node = set.addGroupTreeNode(&group);
    std::vector<qint64> latencies;
    for (int i = 0; i < 1001; ++i) {
        CGroupRecord rename;
        rename.setDisplayName(QStringLiteral("name %1").arg(i));
        QElapsedTimer timer;
        timer.start();
        set.setRecord(QVariant::fromValue(node), &rename);
        latencies.push_back(timer.nsecsElapsed());
    }
    std::nth_element(latencies.begin(), latencies.begin() + 500, latencies.end());
    std::printf(
        "single-change write (group node name): median %.3f ms (reference at most 0.2 ms)\n",
        latencies[500] / 1e6);
    return sum == -1 ? 1 : 0;
}
