// The shipping driver database beside the program: cold driver construction, then cold and
// warm object() for every name of A7000707, against a prepared SQLite query over the same names.
#include "BenchRunner.h"
#include "CInvalidDatabaseException.h"
#include "CObjectDef.h"
#include "CRemoteDriver.h"
#include "driverCache/CDriverCache.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>

#include <cstdio>
#include <memory>

using namespace quorvel::RemLib::RemoteDriver;

namespace {

const quorvel::CoreLib::DataTypes::CDeviceGuid Guid(0xA7000707);
constexpr quint16 SpeakerId = 71;

std::unique_ptr<CRemoteDriver> makeDriver()
{
    try {
        return std::make_unique<CRemoteDriver>();
    } catch (CInvalidDatabaseException *e) {
        std::fprintf(stderr, "driver database: %s\n", e->m_message.toLocal8Bit().constData());
        delete e;
    }
    return nullptr;
}

// Owned by the application object, so it goes before Qt shuts down.
CRemoteDriver *driver()
{
    static CRemoteDriver *instance = nullptr;
    static bool tried = false;
    if (!tried) {
        tried = true;
        instance = makeDriver().release();
        if (instance)
            instance->setParent(QCoreApplication::instance());
    }
    return instance;
}

QString databasePath()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
}

const QStringList &names()
{
    static QStringList list;
    if (list.isEmpty()) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                    QStringLiteral("bench-names"));
        db.setDatabaseName(databasePath());
        if (db.open()) {
            QSqlQuery query(db);
            query.exec(QStringLiteral("SELECT DISTINCT o.Name FROM objects o JOIN "
                                      "guidsandobjects g ON g.objectid = o.id WHERE g.guid = "
                                      "'A7000707' ORDER BY o.Name"));
            while (query.next())
                list << query.value(0).toString();
        }
        std::printf("# A7000707: %d names\n", int(list.size()));
    }
    return list;
}

void objects(long n, bool cold)
{
    CRemoteDriver *remote = driver();
    const QStringList &all = names();
    if (!remote || all.isEmpty())
        return;
    for (long i = 0; i < n; ++i) {
        if (cold)
            remote->driverCache()->objectItems()->clear();
        CObjectDef def;
        def.m_mask = ObjectDefMasks(ObjectDefAll);
        remote->object(Guid, SpeakerId, all.at(int(i % all.size())), def);
        benchKeep(def.m_objectNumber);
    }
}

} // namespace

BENCH_CASE("CRemoteDriver construction, shipping database", 200, [](long n) {
    for (long i = 0; i < n; ++i) {
        std::unique_ptr<CRemoteDriver> remote = makeDriver();
        benchKeep(remote.get());
    }
});

BENCH_CASE("object() every A7000707 name, cold cache", 5000, [](long n) { objects(n, true); });

BENCH_CASE("object() every A7000707 name, warm cache", 500000, [](long n) { objects(n, false); });

BENCH_CASE("prepared SQLite query, same names", 20000, [](long n) {
    const QStringList &all = names();
    // Kept for the program's life: nothing to tear down after Qt has gone.
    static QSqlQuery *query = nullptr;
    if (!query) {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-loop"));
        db.setDatabaseName(databasePath());
        db.open();
        query = new QSqlQuery(db);
        query->prepare(QStringLiteral("SELECT o.* FROM objects o JOIN guidsandobjects g ON "
                                      "g.objectid = o.id WHERE g.guid = ? AND o.Name = ?"));
    }
    if (all.isEmpty())
        return;
    for (long i = 0; i < n; ++i) {
        query->bindValue(0, QStringLiteral("A7000707"));
        query->bindValue(1, all.at(int(i % all.size())));
        query->exec();
        if (query->next())
            benchKeep(query->value(2).toInt());
    }
});
