// Stored entries: database and table versions, the version gate, connection handling and
// the update and insert rules of the shared row contract.
#include "DataModel/group.h"
#include "DataModelTestEnvironment.h"
#include "MessageCapture.h"
#include "ProjectDbFixture.h"

#include <QtTest>

using namespace P7742::DataModel;

namespace {
const char kGroupUnit[] = "DataModel/group";
const char kDbError[] = "Error %s (type: %d) accessing project database in %s %d";

// A group node with id 1 stored as "Root".
bool storeRoot(const ProjectDbFixture &db)
{
    return db.exec(QStringLiteral(
        "INSERT INTO Groups (Id, Name, ParentId, TargetId, TargetChannel, Type, Flags) VALUES (1, 'Root', 0, 0, 0, 0, 1)"));
}
} // namespace

class TestDataEntry : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void readDbVersion_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::newRow("1.26") << QVariant(QStringLiteral("1.26")) << 1 << 26;
        QTest::newRow("0.2") << QVariant(QStringLiteral("0.2")) << 0 << 2;
        QTest::newRow("no dot") << QVariant(QStringLiteral("1")) << -1 << -1;
        QTest::newRow("two dots") << QVariant(QStringLiteral("1.2.3")) << -1 << -1;
        QTest::newRow("no row") << QVariant() << -1 << -1;
    }
    void readDbVersion()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, major);
        QFETCH(int, minor);
        ProjectDbFixture db;
        QVERIFY(db.isValid());
        if (stored.isValid())
            QVERIFY(db.setDbVersion(stored.toString()));
        CGroupNode node;
        QCOMPARE(node.readDbVersion(db.connection()), VersionPair(major, minor));
    }

    void tableVersions()
    {
        ProjectDbFixture db;
        CGroupNode node;
        QCOMPARE(node.readTableVersions(db.connection()), VersionPair(1, 1));
        // An existing row is never changed.
        QVERIFY(!node.writeTableVersions(5, 7, db.connection()));
        QCOMPARE(db.value(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions WHERE Name = 'Groups'"))
                     .toString(),
                 QStringLiteral("1.1"));
        QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM TableVersions WHERE Name = 'Groups'")).toInt(), 1);

        const QString other = QStringLiteral("Cabinets");
        QCOMPARE(node.readTableVersions(db.connection(), &other), VersionPair(-1, -1));
        QVERIFY(node.writeTableVersions(3, 0, db.connection(), &other));
        QCOMPARE(node.readTableVersions(db.connection(), &other), VersionPair(3, 0));
    }

    void versionGate_data()
    {
        QTest::addColumn<QString>("dbVersion");
        QTest::addColumn<int>("groupsMajor"); // 0: no version row
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QString>("warning");
        QTest::newRow("0.2 reads without table check") << "0.2" << 9 << true << QString();
        QTest::newRow("0.3 intermediate") << "0.3" << 1 << false << "Intermediate versions not supported in %s line %d";
        QTest::newRow("0.9 intermediate") << "0.9" << 1 << false << "Intermediate versions not supported in %s line %d";
        QTest::newRow("1.26 same major") << "1.26" << 1 << true << QString();
        QTest::newRow("1.26 without table row") << "1.26" << 0 << true << QString();
        QTest::newRow("1.26 higher table major")
            << "1.26" << 2 << false << "No forward compatibility for higher major tableVersions. In %s line %d: table %s, %d rows not read";
        QTest::newRow("unreadable database version") << "" << 9 << true << QString();
    }
    void versionGate()
    {
        QFETCH(QString, dbVersion);
        QFETCH(int, groupsMajor);
        QFETCH(bool, reads);
        QFETCH(QString, warning);
        ProjectDbFixture db(ProjectDbFixture::Empty);
        QVERIFY(storeRoot(db));
        if (!dbVersion.isEmpty())
            QVERIFY(db.setDbVersion(dbVersion));
        if (groupsMajor)
            QVERIFY(db.setTableVersion(QStringLiteral("Groups"), groupsMajor, 0));

        CGroupNode node;
        node.setUniqueId(1);
        MessageCapture capture;
        QCOMPARE(node.serialize(false, VM_Name, db.connection()), reads);
        QCOMPARE(node.displayName(), reads ? QStringLiteral("Root") : QString());
        if (warning.isEmpty())
            QCOMPARE(capture.messages().size(), 0);
        else
            QCOMPARE(capture.count(QtWarningMsg, qPrintable(warning), {kGroupUnit, "*"}), 1);
    }

    void connectionHandling()
    {
        ProjectDbFixture db;
        CGroupNode node;
        node.setUniqueId(4);
        node.setGroupType(GT_Group);
        {
            MessageCapture capture;
            QVERIFY(!node.serialize(true, VM_Name, QString()));
            QCOMPARE(capture.count(QtWarningMsg, "Trying to serialze in unknown database connection in %s %d",
                                   {kGroupUnit}),
                     1);
            QCOMPARE(node.readDbVersion(QString()), VersionPair(-1, -1));
        }
        {
            db.closeConnection();
            MessageCapture capture;
            QVERIFY(node.serialize(true, VM_Name, db.connection()));  // group nodes answer true
            QVERIFY(node.serialize(false, VM_Name, db.connection()));
            QVERIFY(!node.removeDatabaseEntry(db.connection()));
            QCOMPARE(node.readDbVersion(db.connection()), VersionPair(-1, -1));
            QVERIFY(!node.writeTableVersions(1, 1, db.connection()));
            QCOMPARE(capture.messages().size(), 0);
            QCOMPARE(db.value(QStringLiteral("SELECT count(*) FROM Groups")).toInt(), 0);
        }
    }

    void failedStatementIsReported()
    {
        ProjectDbFixture db;
        QVERIFY(db.exec(QStringLiteral("DROP TABLE Groups")));
        CGroupNode node;
        node.setUniqueId(4);
        MessageCapture capture;
        QVERIFY(!node.serialize(true, VM_Name, db.connection()));
        QCOMPARE(capture.count(QtCriticalMsg, kDbError, {QStringLiteral("*"), kGroupUnit}), 1);
        QVERIFY(!node.serialize(false, VM_Name, db.connection()));
        QVERIFY(!node.removeDatabaseEntry(db.connection()));
        QCOMPARE(capture.count(QtCriticalMsg, kDbError, {QStringLiteral("*"), kGroupUnit}), 3);
    }

    void updateWithoutStoredMemberWritesNothing()
    {
        ProjectDbFixture db;
        QVERIFY(storeRoot(db));
        CGroupNode node;
        node.setUniqueId(1);
        node.setDisplayName(QStringLiteral("Changed"));
        quint64 done = 0xdead;
        QVERIFY(node.serialize(true, VM_UniqueId | VM_Serializable | VM_Comment, db.connection(), &done));
        QCOMPARE(done, quint64(0xdead));
        QCOMPARE(db.value(QStringLiteral("SELECT Name FROM Groups WHERE Id = 1")).toString(), QStringLiteral("Root"));
    }

    void insertWritesEveryColumn()
    {
        ProjectDbFixture db(ProjectDbFixture::Empty);
        CGroupNode node;
        node.setUniqueId(6);
        node.setGroupType(GT_DeviceChannel);
        node.setDisplayName(QStringLiteral("Sub L"));
        node.setParentGroup(2);
        node.setDeviceChannel(CGroupNode::DeviceChannelKey(17, 3));
        node.setFlags(GF_Collapsed);
        quint64 done = 0;
        QVERIFY(node.serialize(true, VM_Name, db.connection(), &done));
        QCOMPARE(done, quint64(0xC9041));
        QCOMPARE(db.value(QStringLiteral("SELECT Id || '|' || Name || '|' || ParentId || '|' || TargetId || '|' || "
                                         "TargetChannel || '|' || Type || '|' || Flags FROM Groups"))
                     .toString(),
                 QStringLiteral("6|Sub L|2|17|3|1|2"));
        // The first insert into the table records its version.
        QCOMPARE(db.value(QStringLiteral("SELECT VersionMajor || '.' || VersionMinor FROM TableVersions WHERE Name = 'Groups'"))
                     .toString(),
                 QStringLiteral("1.1"));
    }
};

QTEST_GUILESS_MAIN(TestDataEntry)
#include "tst_dataentry.moc"
