// Second step of a pair: reads in a new process, under another connection, the project
// that tst_persistwrite wrote.
#include "DataModelTestEnvironment.h"
#include "PersistedProject.h"
#include "PersistedRemote.h"
#include "ProjectDbFixture.h"

#include "DataModel/commonData.h"
#include "DataModel/projectDataSet.h"

#include "CDeviceInfo.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

using namespace P7742::DataModel;
using Ids = QList<quint64>;

class TestPersistRead : public QObject
{
    Q_OBJECT

    const QString m_connection = QStringLiteral("reader");
    QJsonObject m_written; // the records as the writer kept them

    Ids storedIds(const char *table) const
    {
        QSqlQuery q(QSqlDatabase::database(m_connection));
        Ids ids;
        if (q.exec(QStringLiteral("SELECT Id FROM '%1' ORDER BY Id").arg(QLatin1String(table))))
            while (q.next())
                ids << q.value(0).toULongLong();
        return ids;
    }

    // Reads every row of table through a fresh entry with the loader's mask, compares it
    // with what was written and adds it again through add.
    template<typename Entry, typename Record>
    void readBack(const char *table, unsigned long long mask, const QList<Record> &expected,
                  const std::function<bool(Record &)> &add)
    {
        const Ids ids = storedIds(table);
        QCOMPARE(ids.size(), expected.size());
        for (int i = 0; i < ids.size(); ++i) {
            auto entry = std::make_unique<Entry>();
            entry->setUniqueId(ids.at(i));
            QVERIFY2(entry->serialize(false, mask, m_connection), table);
            Record back(mask);
            QVERIFY(entry->fillRecord(&back));
            QCOMPARE(back.uniqueId().toULongLong(), expected.at(i).uniqueId().toULongLong());
            QVERIFY2(back.sameMembersIn(expected.at(i), mask & ~0x1ull), qPrintable(QStringLiteral("%1 row %2")
                                                                                      .arg(QLatin1String(table))
                                                                                      .arg(ids.at(i))));
            QVERIFY2(add(back), table);
        }
    }

private slots:
    void initTestCase()
    {
        initDataModelTestEnvironment();
        const QString path = PersistedProject::databasePath();
        QVERIFY2(QFile::exists(path), "the first step wrote no database");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QFile records(PersistedProject::recordsPath());
        QVERIFY2(records.open(QIODevice::ReadOnly), "the first step kept no records");
        m_written = QJsonDocument::fromJson(records.readAll()).object();
        QCOMPARE(m_written.value("Groups").toArray().size(), PersistedProject::groups().size());
    }

    void cleanupTestCase()
    {
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }

    void projectInformationAndPassword()
    {
        CProjectInfo info(1, 26);
        QVERIFY(info.serialize(false, CProjectInfoRecord::StoredMembers, m_connection));
        const CProjectInfoRecord expected = PersistedProject::information();
        CProjectInfoRecord back(expected.validMembers());
        QVERIFY(info.fillRecord(&back));
        QVERIFY(back.sameMembers(expected));
        QCOMPARE(info.dbVersion(), VersionPair(1, 26));

        QVERIFY(info.passwordActive());
        QVERIFY(info.locked());
        QVERIFY(!info.checkPassword(QStringLiteral("guess")));
        QVERIFY(info.locked());
        QVERIFY(info.checkPassword(PersistedProject::password()));
        QVERIFY(!info.locked());
    }

    void settings()
    {
        CProjectSettings settings;
        QVERIFY(settings.serialize(false, CProjectSettingsRecord::StoredMembers, m_connection));
        const CProjectSettingsRecord expected = PersistedProject::settings();
        CProjectSettingsRecord back(expected.validMembers());
        QVERIFY(settings.fillRecord(&back));
        QVERIFY(back.sameMembers(expected));
    }

    void groupNodes()
    {
        for (const CGroupRecord &expected : PersistedProject::groups()) {
            CGroupNode node;
            node.setUniqueId(expected.uniqueId().toULongLong());
            QVERIFY(node.serialize(false, 0xC9041, m_connection));
            CGroupRecord back(expected.validMembers());
            QVERIFY(node.fillRecord(&back));
            QVERIFY2(back.sameMembers(expected), qPrintable(expected.displayName()));
        }
    }

    // The tree rebuilt in a new data set as a project open does: parents first, by
    // "SELECT Id FROM 'Groups' WHERE ParentId = :id"; the root's row gives its name only.
    void groupTreeRebuilt()
    {
        ProjectDbFixture rebuilt;
        QVERIFY(rebuilt.isValid());
        CProjectDataSet set;
        set.setDbConnectionName(rebuilt.connection());
        QList<quint64> parents{0};
        int nodes = 0;
        while (!parents.isEmpty()) {
            QSqlQuery children(QSqlDatabase::database(m_connection));
            children.prepare(QStringLiteral("SELECT Id FROM 'Groups' WHERE ParentId = :id"));
            children.bindValue(QStringLiteral(":id"), parents.takeFirst());
            QVERIFY(children.exec());
            while (children.next()) {
                const quint64 id = children.value(0).toULongLong();
                CGroupNode node;
                node.setUniqueId(id);
                QVERIFY(node.serialize(false, 0xC9041, m_connection));
                CGroupRecord record(0xC9041);
                QVERIFY(node.fillRecord(&record));
                if (id == 1) {
                    CGroupRecord name;
                    name.setDisplayName(record.displayName());
                    set.setRecord(QVariant::fromValue(id), &name);
                } else {
                    QCOMPARE(set.addGroupTreeNode(&record), id);
                }
                parents.append(id);
                ++nodes;
            }
        }
        QCOMPARE(nodes, PersistedProject::groups().size());
        for (const QJsonValue &value : m_written.value("Groups").toArray()) {
            const QJsonObject written = value.toObject();
            CGroupRecord back(PersistedProject::GroupMask);
            back.setUniqueId(QVariant::fromValue(written.value("id").toString().toULongLong()));
            QVERIFY(set.getRecord(&back));
            QCOMPARE(PersistedProject::differenceTo(back, PersistedProject::GroupMask, written), QString());
        }
        for (const CGroupRecord &expected : PersistedProject::groups()) {
            CGroupRecord back(expected.validMembers());
            back.setUniqueId(expected.uniqueId());
            QVERIFY(set.getRecord(&back));
            QVERIFY2(back.sameMembers(expected), qPrintable(expected.displayName()));
        }
        QCOMPARE(set.listGroupTreeParentNodes(8), (Ids{6, 4, 1}));
        QCOMPARE(set.listGroupTreeGroupIds(CGroupRecord::DeviceChannelKey(201, 3).toString()).size(), 2);
        QCOMPARE(rebuilt.value(QStringLiteral("SELECT count(*) FROM Groups")).toInt(), nodes);
        QCOMPARE(rebuilt.value(QStringLiteral("SELECT Name FROM Groups WHERE Id = 1")).toString(),
                 QStringLiteral("All"));
    }

    // Entries made from the stored model text, as the project loader makes them, compared
    // with what the writer kept; then the devices and channels re-added to a new data set.
    void devicesAndChannels()
    {
        namespace P = PersistedProject;
        const QJsonArray devices = m_written.value("Devices").toArray();
        const QJsonArray channels = m_written.value("DeviceChannels").toArray();
        QCOMPARE(devices.size(), 3);
        QCOMPARE(channels.size(), 6); // the Vantor's channel is never stored
        ProjectDbFixture rebuilt;
        QVERIFY(rebuilt.isValid());
        CProjectDataSet set;
        set.setDbConnectionName(rebuilt.connection());

        QSqlQuery rows(QSqlDatabase::database(m_connection));
        QVERIFY(rows.exec(QStringLiteral("SELECT Id, Model FROM Devices ORDER BY Id")));
        int row = 0;
        while (rows.next()) {
            const auto model = quorvel::CoreLib::deviceStringToEnum(rows.value(1).toString());
            std::unique_ptr<ADeviceData> device(ADeviceData::createDevice(model));
            QVERIFY(device);
            const quint16 id = quint16(rows.value(0).toUInt());
            device->setDeviceId(ADeviceData::DeviceKey(id));
            QVERIFY(device->serialize(false, P::DeviceMask | VM_UniqueId, m_connection));
            CDeviceRecord back(P::DeviceMask);
            QVERIFY(device->fillRecord(&back));
            back.setDeviceId(id);
            QVERIFY(row < devices.size());
            const QJsonObject written = devices.at(row++).toObject();
            QCOMPARE(P::differenceTo(back, P::DeviceMask, written), QString());

            quorvel::RemLib::CDeviceInfo info(back.name(), model);
            info.remId = back.remId();
            QVERIFY(set.commonData()->addDevice(id, info, DeviceReport()));
            back.setFlags(DF_InProject);
            QVERIFY(set.setRecord(uint(id), &back) & VM_Flags);
            CDeviceRecord again(P::DeviceMask);
            again.setDeviceId(id);
            QVERIFY(set.getRecord(&again));
            QCOMPARE(P::differenceTo(again, P::DeviceMask, written), QString());
        }
        QCOMPARE(row, devices.size());
        QCOMPARE(set.deviceChannelCount(), 7);

        for (const QJsonValue &value : channels) {
            const QJsonObject written = value.toObject();
            const CDeviceChannelRecord::DeviceChannelKey key(written.value("id").toString());
            CDeviceChannel channel;
            channel.setDeviceChannelId(key);
            QVERIFY(channel.serialize(false, P::ChannelMask | VM_UniqueId, m_connection));
            CDeviceChannelRecord back(P::ChannelMask);
            QVERIFY(channel.fillRecord(&back));
            back.setDeviceChannelId(key);
            QCOMPARE(P::differenceTo(back, P::ChannelMask, written), QString());

            back.setFlags(DCF_InProject);
            QVERIFY(set.setRecord(key.toString(), &back) & VM_Flags);
            CDeviceChannelRecord again(P::ChannelMask);
            QVERIFY(set.commonData()->deviceChannel(key)->fillRecord(&again));
            again.setDeviceChannelId(key);
            QCOMPARE(P::differenceTo(again, P::ChannelMask, written), QString());
        }
        QCOMPARE(rebuilt.value(QStringLiteral("SELECT count(*) FROM Devices")).toInt(), 3);
        QCOMPARE(rebuilt.value(QStringLiteral("SELECT count(*) FROM DeviceChannels")).toInt(), 6);
    }

    // The remote part read back row by row, then rebuilt in the containers of a new data set.
    void remoteDataRebuilt()
    {
        namespace R = PersistedRemote;
        ProjectDbFixture rebuilt;
        QVERIFY(rebuilt.isValid());
        CProjectDataSet set;
        set.setDbConnectionName(rebuilt.connection());
        CSnapshot::initNextSnapshotUniqueId(0);
        CSnapshot::initNextSnapshotEntryUniqueId(0);

        QCOMPARE(storedIds("Views"), (Ids{2, 1000}));
        {
            std::unique_ptr<CViewBaseProperties> system(
                CViewBaseProperties::createViewProperties(VT_DeviceManagerView, nullptr));
            system->setUniqueId(2);
            QVERIFY(system->serialize(false, R::SystemViewMask, m_connection));
            CViewPropertiesRecord back(R::SystemViewMask);
            QVERIFY(system->fillRecord(&back));
            QVERIFY(back.sameMembersIn(R::systemView(), R::SystemViewMask));
            QCOMPARE(set.addViewProperties(&back), quint64(2));
        }
        {
            CRemoteViewProperties user;
            user.setUniqueId(1000);
            QVERIFY(user.serialize(false, R::UserViewMask, m_connection));
            CRemoteViewPropertiesRecord back(R::UserViewMask & ~VM_Icon);
            QVERIFY(user.fillRecord(&back));
            QVERIFY(back.sameMembersIn(R::userView(), R::UserViewMask & ~(VM_Icon | VM_UniqueId)));
            QCOMPARE(set.addViewProperties(&back), quint64(1000));
        }
        readBack<CRemoteControlData, CRemoteControlRecord>("Controls", R::ItemMask, R::items(),
                                                           [&](CRemoteControlRecord &r) { return set.addRemoteItem(r); });
        readBack<CSnapshot, CSnapshotRecord>("Snapshots", R::SnapshotMask, {R::snapshot()},
                                             [&](CSnapshotRecord &r) { return set.addSnapshot(r) == 3; });
        readBack<CSnapshotEntry, CSnapshotEntryRecord>("SnapshotValues", R::EntryMask, R::snapshotEntries(),
                                                       [&](CSnapshotEntryRecord &r) { return set.addSnapshotEntry(r) != 0; });
        {
            // Read whole by one statement, the values are the ones read by their ids.
            const QList<CSnapshotEntryRecord> expected = R::snapshotEntries();
            QList<CSnapshotEntryRecord> whole;
            QVERIFY(CSnapshotEntry::readAll<CSnapshotEntry>(R::EntryMask, m_connection, [&](CSnapshotEntry &e) {
                whole << CSnapshotEntryRecord(R::EntryMask);
                return e.fillRecord(&whole.last());
            }));
            QCOMPARE(whole.size(), expected.size());
            for (int i = 0; i < whole.size(); ++i) {
                QCOMPARE(whole.at(i).uniqueId().toULongLong(), expected.at(i).uniqueId().toULongLong());
                QVERIFY(whole.at(i).sameMembersIn(expected.at(i), R::EntryMask & ~0x1ull));
            }
        }
        readBack<CSourceGroup, CSourceGroupRecord>("SourceGroups", R::SourceGroupMask, R::sourceGroups(),
                                                   [&](CSourceGroupRecord &r) { return set.addSourceGroup(r) != 0; });
        readBack<CTarvexSlot, CTarvexSlotRecord>("TarvexSlots", R::SlotMask, R::tarvexSlots(),
                                                 [&](CTarvexSlotRecord &r) { return set.addTarvexSlot(r) != 0; });
        readBack<CTarvexDataEntry, CTarvexDataRecord>("TarvexData", R::DataMask, R::tarvexData(),
                                                      [&](CTarvexDataRecord &r) { return set.addTarvexData(r) != 0; });
        readBack<CLoudspeaker, CLoudspeakerRecord>("Cabinets", R::LoudspeakerMask, R::loudspeakers(),
                                                   [&](CLoudspeakerRecord &r) { return set.addLoudspeaker(r) != 0; });
        readBack<CPicture, CPictureRecord>("Pictures", R::PictureMask, R::pictures(),
                                           [&](CPictureRecord &r) { return set.addPicture(&r) != 0; });

        // The rebuilt containers list what the file holds.
        Ids ids;
        QVERIFY(set.listViewIds(ids, 0));
        QCOMPARE(ids, storedIds("Views"));
        QCOMPARE(set.listRemoteItemIds(quorvel::Gui::TT_None), storedIds("Controls"));
        QCOMPARE(set.listRemoteItemIds(quint64(1000)).size(), 20);
        QVERIFY(set.uniqueUserNameUsed(QStringLiteral("master-mute")));
        QCOMPARE(set.listSnapshotIds(), storedIds("Snapshots"));
        QCOMPARE(set.listSnapshotEntryIds(quorvel::CoreLib::DataTypes::CKey()), storedIds("SnapshotValues"));
        QCOMPARE(set.listSourceGroupIds(), storedIds("SourceGroups"));
        QCOMPARE(set.listSourceGroupIdSiblings(6), (Ids{6, 7, 5}));
        ids.clear();
        QVERIFY(set.listTarvexSlotIds(ids, 0));
        QCOMPARE(ids, storedIds("TarvexSlots"));
        QCOMPARE(set.listTarvexSlotSiblings(60), (Ids{60, 70, 50}));
        ids.clear();
        QVERIFY(set.listTarvexDataIds(ids, quorvel::CoreLib::DataTypes::CTarvexDataKey(), -1));
        QCOMPARE(ids, storedIds("TarvexData"));
        ids.clear();
        QVERIFY(set.listLoudspeakerIds(ids));
        QCOMPARE(ids, storedIds("Cabinets"));
        ids.clear();
        QVERIFY(set.commonData()->listPictureIds(ids));
        QCOMPARE(ids, storedIds("Pictures"));

        CSnapshotRecord count(VM_Count);
        count.setUniqueId(3);
        QVERIFY(set.getRecord(&count));
        QCOMPARE(count.snapshotEntryCount(), 4);
        CLoudspeakerRecord linked(VM_Count);
        linked.setUniqueId(3);
        QVERIFY(set.getRecord(&linked));
        QCOMPARE(linked.linkedCount(), 3);
    }
};

QTEST_MAIN(TestPersistRead)
#include "tst_persistread.moc"
