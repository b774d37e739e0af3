// Project settings: defaults, Name/Value rows in one transaction, additional settings and
// the readers of older layouts.
#include "DataModel/projectSettings.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"

#include <QtTest>

using namespace P7742::DataModel;
using R = CProjectSettingsRecord;

namespace {
const char kUnit[] = "DataModel/projectSettings";

QString settingsRows(const ProjectDbFixture &db)
{
    return db.value(QStringLiteral("SELECT group_concat(Name || '=' || Value, ',') FROM "
                                   "(SELECT Name, Value FROM ProjectSettings ORDER BY Name)"))
        .toString();
}

QString named(const CProjectSettings &s)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6")
        .arg(int(s.unitWeight()))
        .arg(int(s.unitLength()))
        .arg(int(s.unitDelay()))
        .arg(int(s.unitTemperature()))
        .arg(int(s.startMode()))
        .arg(int(s.detailView()));
}
} // namespace

class TestProjectSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void defaults()
    {
        const CProjectSettings entry;
        QCOMPARE(named(entry), QStringLiteral("0/0/0/1/0/0"));
        const R record;
        QCOMPARE(int(record.unitWeight()), -1);
        QCOMPARE(int(record.unitLength()), -1);
        QCOMPARE(int(record.unitDelay()), -1);
        QCOMPARE(int(record.unitTemperature()), -1);
        QCOMPARE(int(record.startMode()), -1);
        QCOMPARE(int(record.detailView()), 0);
        QCOMPARE(record.uniqueId(), QVariant(1));
        QVERIFY(QMetaType::type("CProjectSettingsRecord") != QMetaType::UnknownType);
    }

    void recordExchange()
    {
        CProjectSettings entry;
        entry.setAdditionalData(QStringLiteral("kept"), 1);
        R only;
        only.setAdditionalData(QStringLiteral("Window"), QStringLiteral("left"));
        QCOMPARE(entry.fillEntry(&only), 0ull); // in memory only
        QCOMPARE(entry.additionalData(QStringLiteral("Window")).toString(), QStringLiteral("left"));

        R changes;
        changes.setUnitDelay(R::UnitDelay::Feet);
        changes.setDetailView(R::DV_Gpios | R::DV_NetworkBridge);
        changes.setStartMode(R::SM_Configuration); // unchanged
        QCOMPARE(entry.fillEntry(&changes), quint64(R::M_UnitDelay | R::M_DetailView));

        R asks(R::StoredMembers);
        asks.setClearAdditionalDataInEntry(true);
        QVERIFY(entry.fillRecord(&asks));
        QCOMPARE(int(asks.unitDelay()), 2);
        QCOMPARE(int(asks.detailView()), 0x24);
        QVERIFY(!asks.clearAdditionalDataInEntry());
        QStringList names = asks.additionalSettings();
        names.sort();
        QCOMPARE(names, (QStringList{"Window", "kept"}));
        const R copy(asks);
        QVERIFY(copy.sameMembers(asks));

        R clear;
        clear.setClearAdditionalDataInEntry(true);
        QCOMPARE(entry.fillEntry(&clear), 0ull);
        QVERIFY(entry.additionalSettings().isEmpty());
        QVERIFY(!entry.fillRecord(nullptr));
    }

    void writeOneSetting()
    {
        ProjectDbFixture db(ProjectDbFixture::Empty);
        CProjectSettings entry;
        entry.setUnitDelay(R::UnitDelay::Meter);
        quint64 done = 0;
        QVERIFY(entry.serialize(true, R::M_UnitDelay, db.connection(), &done));
        QCOMPARE(done, quint64(R::M_UnitDelay));
        QCOMPARE(settingsRows(db), QStringLiteral("UnitDelay=1"));
        QCOMPARE(db.value(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions "
                                         "WHERE Name = 'ProjectSettings'")).toString(),
                 QStringLiteral("1.0"));
        entry.setUnitDelay(R::UnitDelay::Feet);
        QVERIFY(entry.serialize(true, R::M_UnitDelay, db.connection(), &done));
        QCOMPARE(settingsRows(db), QStringLiteral("UnitDelay=2"));
        QVERIFY(entry.serialize(true, VM_Value, db.connection(), &done)); // nothing to write
        QCOMPARE(settingsRows(db), QStringLiteral("UnitDelay=2"));
    }

    void additionalRowsSurvive()
    {
        ProjectDbFixture db;
        QVERIFY(db.setDbVersion(QStringLiteral("1.26")));
        QVERIFY(db.exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('LastExportDir', '/tmp/x');"
                                       "INSERT INTO ProjectSettings (Name, Value) VALUES ('StartMode', 3)")));
        CProjectSettings entry;
        quint64 done = 0;
        QVERIFY(entry.serialize(false, 0, db.connection(), &done));
        QCOMPARE(done, quint64(R::M_AdditionalData | R::M_StartMode));
        QCOMPARE(int(entry.startMode()), 3);
        QCOMPARE(entry.additionalData(QStringLiteral("LastExportDir")).toString(), QStringLiteral("/tmp/x"));

        QVERIFY(entry.serialize(true, R::StoredMembers, db.connection(), &done));
        QCOMPARE(done, R::StoredMembers);
        QCOMPARE(settingsRows(db), QStringLiteral("LastExportDir=/tmp/x,StartMode=3,UnitDelay=0,UnitLength=0,"
                                                  "UnitTemperature=1,UnitWeight=0,ViewAdditionalDetails=0"));
    }

    void failingSettingRollsBack_data()
    {
        QTest::addColumn<QString>("refusedName");
        QTest::newRow("named setting") << "StartMode";
        QTest::newRow("additional setting") << "Extra";
    }
    void failingSettingRollsBack()
    {
        QFETCH(QString, refusedName);
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON ProjectSettings WHEN NEW.Name='%1' "
                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                            .arg(refusedName)));
        CProjectSettings entry;
        entry.setAdditionalData(QStringLiteral("Extra"), 5);
        MessageCapture capture;
        quint64 done = 0xdead;
        QVERIFY(!entry.serialize(true, R::StoredMembers, db.connection(), &done));
        QCOMPARE(capture.count(QtCriticalMsg, "Error %s (type: %d) accessing project database in %s %d", {"*", kUnit}),
                 1);
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM ProjectSettings")).toInt(), 0);
        QVERIFY(done != R::StoredMembers);
    }

    void readPaths_data()
    {
        QTest::addColumn<QString>("fixture"); // legacy fixture, or a database version for a new one
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("values");
        QTest::addColumn<QString>("warning");
        QTest::newRow("0.2 columns") << "v02" << true << "1/1/2/0/3/5" << QString();
        QTest::newRow("1.17 columns") << "v117" << true << "1/1/1/2/2/3" << QString();
        QTest::newRow("1.18 rows") << "1.18" << true << "0/0/2/1/0/0" << QString();
        QTest::newRow("no version rows") << "" << true << "0/0/2/1/0/0" << QString();
        QTest::newRow("0.5") << "0.5" << false << "0/0/0/1/0/0" << "Intermediate versions not supported in %s line %d";
        QTest::newRow("table 2.0") << "v126major" << false << "0/0/0/1/0/0"
                                   << "No forward compatibility for higher major tableVersions. In %s line %d: table %s, %d rows not read";
    }
    void readPaths()
    {
        QFETCH(QString, fixture);
        QFETCH(bool, reads);
        QFETCH(QString, values);
        QFETCH(QString, warning);
        const bool legacy = fixture.startsWith(QLatin1Char('v'));
        ProjectDbFixture db = legacy ? ProjectDbFixture(fixture) : ProjectDbFixture();
        QVERIFY(db.isValid());
        if (!legacy) {
            if (!fixture.isEmpty())
                QVERIFY(db.setDbVersion(fixture));
            QVERIFY(db.exec(QStringLiteral("INSERT INTO ProjectSettings (Name, Value) VALUES ('UnitDelay', 2)")));
        }
        CProjectSettings entry;
        MessageCapture capture;
        QCOMPARE(entry.serialize(false, R::StoredMembers, db.connection()), reads);
        QCOMPARE(named(entry), values);
        if (warning.isEmpty())
            QCOMPARE(capture.messages().size(), 0);
        else
            QCOMPARE(capture.count(QtWarningMsg, qPrintable(warning), {kUnit, "*"}), 1);
    }

    void olderReadersWarn()
    {
        CProjectSettings entry;
        MessageCapture capture;
        QVERIFY(!entry.loadFromDatabaseV09(R::NamedMembers, QString()));
        QVERIFY(!entry.loadFromTableVersionV11(R::NamedMembers, QString()));
        QCOMPARE(capture.count(QtWarningMsg, "Trying to serialize in unknown database connection in %s %d", {kUnit}), 2);
        QVERIFY(!entry.serialize(false, R::NamedMembers, QString()));
        QCOMPARE(capture.count(QtWarningMsg, "Trying to serialze in unknown database connection in %s %d", {kUnit}), 1);

        ProjectDbFixture db(QStringLiteral("v117"));
        quint64 done = 0;
        QVERIFY(entry.loadFromTableVersionV11(R::M_UnitLength | R::M_AdditionalData | 0x1, db.connection(), &done));
        QCOMPARE(done, quint64(R::M_UnitLength));
        QCOMPARE(named(entry), QStringLiteral("0/1/0/1/0/0"));
        db.closeConnection();
        QVERIFY(!entry.loadFromDatabaseV09(R::NamedMembers, db.connection()));
        QVERIFY(entry.serialize(true, R::NamedMembers, db.connection())); // closed: true, nothing done
    }

    void roundTrip()
    {
        ProjectDbFixture db;
        QVERIFY(db.setDbVersion(QStringLiteral("1.26")));
        R source;
        source.setUnitWeight(R::UnitWeight(1));
        source.setUnitLength(R::UnitLength::Feet);
        source.setUnitDelay(R::UnitDelay::Meter);
        source.setUnitTemperature(R::UnitTemperature::Fahrenheit);
        source.setStartMode(R::SM_ShowLocked);
        source.setDetailView(R::DV_LoadMonitoring | R::DV_AutoStandby);
        source.setAdditionalData(QStringLiteral("Zoom"), QStringLiteral("1.5"));
        source.setAdditionalData(QStringLiteral("Layout"), QByteArray("\x01\x02", 2));

        CProjectSettings entry;
        QCOMPARE(entry.fillEntry(&source), R::NamedMembers);
        QVERIFY(entry.serialize(true, R::StoredMembers, db.connection()));
        CProjectSettings fresh;
        QVERIFY(fresh.serialize(false, R::StoredMembers, db.connection()));
        R back(source.validMembers());
        QVERIFY(fresh.fillRecord(&back));
        QVERIFY(back.sameMembers(source));
    }
};

QTEST_GUILESS_MAIN(TestProjectSettings)
#include "tst_projectsettings.moc"
