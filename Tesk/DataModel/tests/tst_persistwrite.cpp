// First step of a pair: writes a project through the entries and exits. The second
// program (tst_persistread) reads it back in a new process.
#include "DataModelTestEnvironment.h"
#include "PersistedProject.h"
#include "PersistedRemote.h"
#include "ProjectDbFixture.h"

#include "DataModel/commonData.h"
#include "DataModel/projectDataSet.h"

#include "CDeviceInfo.h"
#include "CRemoteInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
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

    // Devices with their channels, the group tree and two interfaces through a data set, as
    // the application builds them; every stored record is kept as JSON beside the file.
    static void writeCommonData(const QString &connection)
    {
        namespace P = PersistedProject;
        CProjectDataSet set;
        set.setDbConnectionName(connection);
        CCommonData *common = set.commonData();

        quorvel::RemLib::CRemoteInterface box;
        box.type = QStringLiteral("Ostra");
        box.interfaceId = QStringLiteral("00:0E:C6:01:02:03");
        box.name = box.interfaceId + QStringLiteral("?stage-box-TCP-can-30000");
        box.portId = QStringLiteral("IP=10.0.0.5:30000:TCP");
        box.state = 1;
        quorvel::RemLib::CRemoteInterface network;
        network.type = QStringLiteral("OCA");
        network.name = QStringLiteral("en0");
        network.portId = QStringLiteral("IP=10.0.0.2:65000:TCP");
        QVERIFY(set.commonData()->addInterface(box));
        QVERIFY(set.commonData()->addInterface(network));
        QCOMPARE(set.count(P7742::Controller::DG_Interface), 2);

        QJsonArray devices;
        for (CDeviceRecord record : P::devices()) {
            quorvel::RemLib::CDeviceInfo info(record.name(), record.model());
            info.remId = record.remId();
            QVERIFY(common->addDevice(record.deviceId(), info, DeviceReport()));
            record.setFlags(DF_InProject);
            record.setInterfaceName(box.name);
            bool changed = false;
            QVERIFY(set.setRecord(uint(record.deviceId()), &record, &changed));
            QVERIFY(changed);
            CDeviceRecord back(P::DeviceMask);
            back.setDeviceId(record.deviceId());
            QVERIFY(set.getRecord(&back));
            devices.append(P::recordJson(back, P::DeviceMask));
        }
        QCOMPARE(common->device(201)->interfaceId(), box.interfaceId);

        QJsonArray channels;
        for (CDeviceChannelRecord record : P::channels()) {
            record.setFlags(DCF_InProject);
            QVERIFY(set.setRecord(record.uniqueId(), &record));
            const CDeviceChannel *channel = common->deviceChannel(record.deviceChannelId());
            QVERIFY(channel);
            if (!channel->IsSerializable())
                continue; // never stored
            CDeviceChannelRecord back(P::ChannelMask);
            QVERIFY(channel->fillRecord(&back));
            back.setDeviceChannelId(record.deviceChannelId());
            channels.append(P::recordJson(back, P::ChannelMask));
        }

        QJsonArray groups;
        for (const CGroupRecord &record : P::groups()) {
            const quint64 id = record.uniqueId().toULongLong();
            if (id == 1)
                set.setRecord(QVariant::fromValue(id), &record); // the root's row
            else
                QCOMPARE(set.addGroupTreeNode(&record), id);
            CGroupRecord back(P::GroupMask);
            back.setUniqueId(QVariant::fromValue(id));
            QVERIFY(set.getRecord(&back));
            groups.append(P::recordJson(back, P::GroupMask));
        }
        QCOMPARE(set.listGroupTreeChildNodes(1, true).size(), 9);

        QFile file(P::recordsPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QJsonObject all { { "Devices", devices },
                                { "DeviceChannels", channels },
                                { "Groups", groups } };
        QVERIFY(file.write(QJsonDocument(all).toJson()) > 0);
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

        writeCommonData(connection);
        writeRemoteData(connection);
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
    }
};

QTEST_MAIN(TestPersistWrite)
#include "tst_persistwrite.moc"
