// First step of a pair: writes a project through the entries and exits. The second
// program (tst_persistread) reads it back in a new process.
#include "DataModelTestEnvironment.h"
#include "PersistedProject.h"
#include "PersistedRemote.h"
#include "ProjectDbFixture.h"

#include "DataModel/projectDataSet.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QtTest>

#include <memory>

using namespace P7742::DataModel;

class TestPersistWrite : public QObject
{
    Q_OBJECT

    // Views, items, snapshot, sources, Tarvex, loudspeakers and pictures through a data set.
    static void writeRemoteData(const QString &connection)
    {
        namespace R = PersistedRemote;
        CProjectDataSet set;
        set.setDbConnectionName(connection);
        CViewPropertiesRecord system = R::systemView();
        QCOMPARE(set.addViewProperties(&system), quint64(2));
        CRemoteViewPropertiesRecord user = R::userView();
        QCOMPARE(set.addViewProperties(&user), quint64(1000));
        for (const CRemoteControlRecord &r : R::items())
            QVERIFY(set.addRemoteItem(r));
        QCOMPARE(set.addSnapshot(R::snapshot()), quint64(3));
        for (const CSnapshotEntryRecord &r : R::snapshotEntries())
            QCOMPARE(set.addSnapshotEntry(r), r.uniqueId().toULongLong());
        for (const CSourceGroupRecord &r : R::sourceGroups())
            QCOMPARE(set.addSourceGroup(r), r.uniqueId().toULongLong());
        for (const CTarvexSlotRecord &r : R::tarvexSlots())
            QCOMPARE(set.addTarvexSlot(r), r.uniqueId().toULongLong());
        for (const CTarvexDataRecord &r : R::tarvexData())
            QCOMPARE(set.addTarvexData(r), r.uniqueId().toULongLong());
        for (const CLoudspeakerRecord &r : R::loudspeakers())
            QCOMPARE(set.addLoudspeaker(r), r.uniqueId().toULongLong());
        for (const CPictureRecord &r : R::pictures())
            QCOMPARE(set.addPicture(&r), r.uniqueId().toULongLong());
    }

private slots:
    void initTestCase() { initDataModelTestEnvironment(); }

    void writeProject()
    {
        const QString path = PersistedProject::databasePath();
        QVERIFY2(!path.isEmpty(), "TESK_DM_PERSIST_DIR is not set");
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile::remove(path);
        const QString connection = QStringLiteral("writer");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
            db.setDatabaseName(path);
            QVERIFY(db.open());
        }
        QVERIFY(ProjectDbFixture::createSchema(connection, ProjectDbFixture::Created));

        CProjectInfo info(1, 26);
        const CProjectInfoRecord information = PersistedProject::information();
        info.fillEntry(&information);
        CProjectInfoRecord password;
        password.setPasswordClearText(PersistedProject::password());
        QVERIFY(info.fillEntry(&password) & CProjectInfoRecord::M_PasswordEncrypted);
        QVERIFY(info.serialize(true, CProjectInfoRecord::StoredMembers, connection));

        CProjectSettings settings;
        const CProjectSettingsRecord values = PersistedProject::settings();
        settings.fillEntry(&values);
        QVERIFY(settings.serialize(true, CProjectSettingsRecord::StoredMembers, connection));

        for (const CGroupRecord &group : PersistedProject::groups()) {
            CGroupNode node;
            node.setUniqueId(group.uniqueId().toULongLong());
            node.setGroupType(group.groupType());
            node.fillEntry(&group);
            QVERIFY(node.serialize(true, 0xC9041, connection));
        }

        for (const CDeviceRecord &record : PersistedProject::devices()) {
            std::unique_ptr<ADeviceData> device(ADeviceData::createDevice(record.model()));
            QVERIFY(device);
            device->setDeviceId(ADeviceData::DeviceKey(record.deviceId()));
            device->fillEntry(&record);
            device->setInProject(true);
            QVERIFY(device->serialize(true, 0x4c081001, connection));
        }
        for (const CDeviceChannelRecord &record : PersistedProject::channels()) {
            CDeviceChannel channel(record.deviceChannelId(), QString(), 0, QString());
            channel.fillEntry(&record);
            QVERIFY(channel.serialize(true, 0x2001001, connection));
        }
        writeRemoteData(connection);
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
};

QTEST_MAIN(TestPersistWrite)
#include "tst_persistwrite.moc"
