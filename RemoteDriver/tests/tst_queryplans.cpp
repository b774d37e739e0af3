#include "CControlFunctionInfo.h"
#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "DriverFixture.h"
#include "driverCache/CDriverCache.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

using namespace quorvel::RemLib::RemoteDriver;
using quorvel::CoreLib::DataTypes::CDeviceGuid;

namespace {

const CDeviceGuid Pessa(0xA7000009);
const QString PlanConnection = QStringLiteral("plans");

// Statements read whole tables on purpose: the catalogue and the lists read at every fill.
bool readsWholeTable(const QString &statement)
{
    return !statement.contains(QLatin1String("WHERE"), Qt::CaseInsensitive) ||
        statement.contains(QLatin1String("LIKE'A7%'"));
}

} // namespace

// The query plan of every statement the driver runs: no look-up scans a table.
class TestQueryPlans : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(DriverFixture::install()); }

    void cleanupTestCase() { QSqlDatabase::removeDatabase(PlanConnection); }

    void lookUpsUseIndexes()
    {
        CRemoteDriver driver;
        driver.setDeviceAccessLevel(7);
        CDriverCache *cache = driver.driverCache();
        // What the driver reads besides the fills: definitions by name and by number, the
        // speakers and filters of a GUID, value texts and control functions.
        for (const char *name : { "ChStatus_MsDelay", "Config_Filter3", "Input_Mode" }) {
            CDeviceProperty property;
            property.setPropertyName(QLatin1String(name), QString());
            driver.devicePropertyInfo(Pessa, property, 10);
        }
        CObjectDef def;
        def.m_mask = ObjectDefName;
        driver.object(Pessa, 1, quint16(512), def);
        QList<quint16> ids;
        cache->listSpeakersForDevice(Pessa, ids);
        QList<CDriverCacheTextItemList::TextPair> texts;
        cache->textItems()->textList(100, texts);
        cache->listPropertiesForControls(quorvel::Gui::RemoteControlType(2));
        QList<quorvel::Gui::RemoteControlType> types;
        cache->listControlTypesForFunction(QStringLiteral("Config_Mute"), types);
        CControlFunctionInfo info;
        cache->controlFunctionInfo(quorvel::Gui::RemoteControlType(2),
                                   QStringLiteral("Config_Mute"), info);

        const QStringList statements = cache->keptStatements();
        QVERIFY(statements.size() >= 10);

        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), PlanConnection);
        db.setDatabaseName(DriverFixture::installedPath());
        QVERIFY(db.open());
        int lookUps = 0;
        for (const QString &statement : statements) {
            QSqlQuery plan(db);
            QVERIFY2(plan.prepare(QStringLiteral("EXPLAIN QUERY PLAN ") + statement),
                     qPrintable(statement));
            for (int i = 0; i < statement.count(QLatin1Char('?')); ++i)
                plan.bindValue(i, 0);
            QVERIFY2(plan.exec(), qPrintable(statement));
            QStringList steps;
            while (plan.next())
                steps << plan.value(3).toString();
            if (readsWholeTable(statement))
                continue;
            ++lookUps;
            for (const QString &step : qAsConst(steps))
                QVERIFY2(!step.startsWith(QLatin1String("SCAN")),
                         qPrintable(statement + QLatin1String(": ") + steps.join(" / ")));
        }
        QVERIFY(lookUps >= 6);
    }
};

QTEST_GUILESS_MAIN(TestQueryPlans)
#include "tst_queryplans.moc"
