// Devices and channels in the common data: adding a device with its channels and default
// speakers, the "Devices" and "DeviceChannels" rows following the flags, interface names,
// the channel records joined with their device, removal, lists and the data set's rows.
// The driver database fixture lies beside the program.
#include "BoundDataSetTest.h"
#include "DataModel/commonData.h"
#include "DataModel/entryQueryCache.h"
#include "DataModel/projectDataSet.h"
#include "DriverFixture.h"
#include "FakeRemoteModule.h"
#include "StatementTrace.h"

#include "ARemLib.h"
#include "CDeviceInfo.h"
#include "CRemoteDriver.h"
#include "CRemoteInterface.h"

#include <QSqlQuery>
#include <QtTest>

#include <functional>
#include <memory>

using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::CDeviceInfo;
using quorvel::RemLib::CRemoteInterface;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;
using ChannelKey = CCommonData::ChannelKey;

namespace {
// The remote library over ready modules, with the test's driver.
class TestRemLib : public quorvel::RemLib::ARemLib
{
public:
    TestRemLib(CRemoteDriver *driver, const QList<quorvel::RemLib::ARemoteModule *> &modules)
        : ARemLib(driver, modules, nullptr)
    { }
};

FakeRemoteModule *fakeModule(const QString &type, int channels, quint32 guid, bool channelNames)
{
    auto *module = new FakeRemoteModule(type);
    module->answers.insert(QStringLiteral("deviceChannelCount"), channels);
    module->answers.insert(QStringLiteral("deviceGUID"), guid);
    module->answers.insert(QStringLiteral("isDevicePropertySupported"), channelNames);
    return module;
}
} // namespace
using DRec = CDeviceRecord;
using CRec = CDeviceChannelRecord;

class TestCommonDevices : public BoundDataSetTest
{
    Q_OBJECT

    std::unique_ptr<CRemoteDriver> m_driver;

    CCommonData *common() const { return m_set->commonData(); }

    bool add(quint16 id, DeviceType type, int channels = -1, bool customNames = false,
             const QString &interfaceId = QString(), CDeviceGuid guid = CDeviceGuid(0xA7000009))
    {
        CDeviceInfo info(QStringLiteral("Amp %1").arg(id), type);
        info.remId = CRemId(quint8(1), quint8(id));
        info.interfaceName = interfaceId;
        DeviceReport report;
        report.driver = m_driver.get();
        report.channelCount = channels;
        report.guid = guid;
        report.customChannelNames = customNames;
        return common()->addDevice(id, info, report);
    }
    // The default speaker of output mode 0 on channel of a model, from the driver.
    quint16 speakerOf(quint16 id, int channel) const
    {
        const CDeviceChannel *ch = common()->deviceChannel(ChannelKey(id, channel));
        return ch ? ch->speakerSetup().speakerId() : 0xFFFF;
    }
    unsigned long long setFlags(quint16 id, DeviceFlags flags, bool *changed)
    {
        DRec r;
        r.setFlags(flags);
        return m_set->setRecord(uint(id), &r, changed);
    }
    unsigned long long setChannelFlags(const ChannelKey &key, DeviceChannelFlags flags,
                                       bool *changed)
    {
        CRec r;
        r.setFlags(flags);
        return m_set->setRecord(key.toString(), &r, changed);
    }
    int rows(const char *table, const QString &where = QString()) const
    {
        return m_db
            ->value(QStringLiteral("SELECT count(*) FROM %1 %2").arg(QLatin1String(table), where))
            .toInt();
    }
    QStringList channelIds(quint16 device) const
    {
        QStringList ids;
        m_set->listDeviceChannelIdsForDevice(device, ids);
        return ids;
    }

private slots:
    void initTestCase()
    {
        // The default speakers of the LX models (71) and of the Vantor (6) as real setups.
        QVERIFY(DriverFixture::install(
            { QStringLiteral("INSERT INTO Speakers VALUES (71, 'Default LX', 0, 1, "
                             "'DEF-LX', 70, 0, 0, 0)"),
              QStringLiteral("INSERT INTO Speakers VALUES (6, 'Sensor', 0, 1, "
                             "'SENSOR', 71, 0, 0, 0)") }));
        m_driver = std::make_unique<CRemoteDriver>();
        m_driver->setDeviceAccessLevel(1);
    }
    void cleanupTestCase() { m_driver.reset(); }

    void addDeviceMakesItsChannels()
    {
        QVERIFY(add(5, DeviceType::Tovan, 4));
        QCOMPARE(m_set->deviceCount(), 1);
        QCOMPARE(channelIds(5), (QStringList { "5/1", "5/2", "5/3", "5/4" }));
        // Output mode 0 of the four-channel amplifiers: speaker 71 on every channel.
        SpeakerSetupInfo setup;
        QVERIFY(m_driver->SpeakerSetupInfo(71, setup));
        for (int ch = 1; ch <= 4; ++ch) {
            QCOMPARE(speakerOf(5, ch), quint16(71));
            const CDeviceChannel *channel = common()->deviceChannel(ChannelKey(5, ch));
            QCOMPARE(channel->speakerSetup(), setup);
            QVERIFY(!channel->isCustomChannelNameSupported());
            QVERIFY(channel->IsSerializable());
            QVERIFY(!channel->isInProject());
        }
        QCOMPARE(rows("Devices") + rows("DeviceChannels"), 0); // nothing written on adding

        QVERIFY(!add(5, DeviceType::Mirra, 2)); // a held id
        QCOMPARE(m_set->deviceCount(), 1);
        QCOMPARE(m_set->deviceChannelCount(), 4);
        QCOMPARE(common()->device(5)->model(), DeviceType::Tovan);

        QVERIFY(!add(6, DeviceType(0x12345678))); // no model class
        QCOMPARE(m_set->deviceCount(), 1);
    }

    // The library's answers decide the channels: count (or -1), GUID, names per channel.
    void addDeviceAsksTheRemoteLibrary()
    {
        FakeRemoteModule *tovan = fakeModule(QStringLiteral("A"), 4, 0xA7000009, true);
        FakeRemoteModule *mirra = fakeModule(QStringLiteral("B"), -1, 0xA7000005, false);
        mirra->answers.insert(QStringLiteral("addDevice.id"), 7);
        TestRemLib lib(m_driver.get(), { tovan, mirra });
        CDeviceInfo tovanInfo(QStringLiteral("Stage"), DeviceType::Tovan);
        tovanInfo.remId = CRemId(quint8(2), quint8(1));
        CDeviceInfo mirraInfo(QStringLiteral("Delay"), DeviceType::Mirra);
        mirraInfo.remId = CRemId(quint8(2), quint8(2));
        quorvel::RemLib::DeviceUniqueId first = 0, second = 0;
        QCOMPARE(lib.addDevice(tovanInfo.remId, tovanInfo, first, QStringLiteral("A")), 0);
        QCOMPARE(lib.addDevice(mirraInfo.remId, mirraInfo, second, QStringLiteral("B")), 0);
        QVERIFY(first && second && first != second);

        tovan->calls.clear();
        QVERIFY(m_set->addDevice(first, tovanInfo, &lib));
        QVERIFY(tovan->calls.contains(
            QStringLiteral("isDevicePropertySupported(1,1,Config_ChannelName)")));
        QVERIFY(tovan->calls.contains(QStringLiteral("deviceGUID(1)")));
        QVERIFY(m_set->addDevice(second, mirraInfo, &lib));
        QVERIFY(!m_set->addDevice(second, mirraInfo, &lib));
        QCOMPARE(channelIds(first).size(), 4);
        QCOMPARE(channelIds(second).size(), 2); // -1 keeps the model's count
        for (int ch = 1; ch <= 4; ++ch) {
            QCOMPARE(speakerOf(first, ch), quint16(71));
            QVERIFY(common()->deviceChannel(ChannelKey(first, ch))->isCustomChannelNameSupported());
        }
        // The Mirra's driver entry gives output mode 0 the property's own default, speaker 12.
        for (int ch = 1; ch <= 2; ++ch) {
            QCOMPARE(speakerOf(second, ch), quint16(12));
            QVERIFY(
                !common()->deviceChannel(ChannelKey(second, ch))->isCustomChannelNameSupported());
        }
        QCOMPARE(common()->device(first)->name(), QStringLiteral("Stage"));
        QCOMPARE(m_set->deviceId(mirraInfo.remId), quint16(second));

        // After a broken firmware update the GUID is not asked: the type's newest one serves.
        CDeviceInfo broken(QStringLiteral("Broken"), DeviceType::Tovan);
        broken.remId = CRemId(quint8(2), quint8(3));
        broken.brokenFirmwareUpdate = true;
        tovan->answers.insert(QStringLiteral("addDevice.id"), 2);
        quorvel::RemLib::DeviceUniqueId third = 0;
        QCOMPARE(lib.addDevice(broken.remId, broken, third, QStringLiteral("A")), 0);
        tovan->calls.clear();
        QVERIFY(m_set->addDevice(third, broken, &lib));
        QVERIFY(!tovan->calls.join(' ').contains(QStringLiteral("deviceGUID")));
        QVERIFY(common()->device(third)->isBrokenFirmwareUpdate());
        QCOMPARE(channelIds(third).size(), 4);

        // A device the library does not know keeps the model's count.
        CDeviceInfo unknown(QStringLiteral("Spare"), DeviceType::Kelo);
        QVERIFY(m_set->addDevice(40, unknown, &lib));
        QCOMPARE(channelIds(40).size(), common()->device(40)->channelCount());
    }

    void addDeviceKeepsHeldChannelsAndTheModelsCount()
    {
        auto *held = new CDeviceChannel(ChannelKey(7, 2), QStringLiteral("kept"), 3,
                                        QStringLiteral("Kept"), common());
        QVERIFY(common()->addDeviceChannel(held));
        auto duplicate =
            std::make_unique<CDeviceChannel>(ChannelKey(7, 2), QString(), 1, QString());
        QVERIFY(!common()->addDeviceChannel(duplicate.get()));
        QVERIFY(!common()->addDeviceChannel(nullptr));

        QVERIFY(add(7, DeviceType::Tovan, 4, true));
        QCOMPARE(common()->deviceChannel(ChannelKey(7, 2)), held);
        QCOMPARE(held->name(), QStringLiteral("kept"));
        QVERIFY(!held->isCustomChannelNameSupported());
        for (int ch : { 1, 3, 4 })
            QVERIFY(common()->deviceChannel(ChannelKey(7, ch))->isCustomChannelNameSupported());

        QVERIFY(add(8, DeviceType::Mirra, -1)); // -1 keeps the model's count
        QCOMPARE(common()->device(8)->channelCount(), 2);
        QCOMPARE(channelIds(8), (QStringList { "8/1", "8/2" }));
    }

    void vantorChannelsNeverGetRows()
    {
        QVERIFY(add(9, DeviceType::Vantor, -1, false, QString(), CDeviceGuid(0xA70000A1)));
        QCOMPARE(channelIds(9), QStringList { "9/1" });
        QCOMPARE(speakerOf(9, 1), quint16(6));
        bool changed = false;
        QCOMPARE(setChannelFlags(ChannelKey(9, 1), DCF_InProject, &changed), 0x40ull);
        QVERIFY(changed);
        QCOMPARE(rows("DeviceChannels"), 0);
    }

    void deviceRowFollowsTheInProjectFlag()
    {
        QVERIFY(add(3, DeviceType::Mirra, 2));
        bool changed = false;
        QCOMPARE(setFlags(3, DF_InProject, &changed), 0x40ull);
        QVERIFY(changed);
        QCOMPARE(rows("Devices", "WHERE Id = 3"), 1);
        QCOMPARE(m_db->value("SELECT Name FROM Devices WHERE Id = 3").toString(),
                 QStringLiteral("Amp 3"));

        // A firmware text stays in memory.
        StatementTrace trace(m_db->connection());
        DRec firmware;
        firmware.setFirmwareString(QStringLiteral("2.1"));
        QCOMPARE(m_set->setRecord(3u, &firmware, &changed), 0x400000ull);
        QVERIFY(!changed);
        QVERIFY(trace.statements().isEmpty());

        DRec rename;
        rename.setName(QStringLiteral("Left"));
        QCOMPARE(m_set->setRecord(3u, &rename, &changed), 0x1000ull);
        QVERIFY(changed);
        QCOMPARE(m_db->value("SELECT Name FROM Devices WHERE Id = 3").toString(),
                 QStringLiteral("Left"));

        QCOMPARE(setFlags(3, {}, &changed), 0x40ull);
        QVERIFY(changed);
        QCOMPARE(rows("Devices"), 0);

        // Not in the project: a name change is not a project change and writes nothing.
        trace.clear();
        rename.setName(QStringLiteral("Right"));
        QCOMPARE(m_set->setRecord(3u, &rename, &changed), 0x1000ull);
        QVERIFY(!changed);
        QVERIFY(trace.startingWith("INSERT").isEmpty() && trace.startingWith("UPDATE").isEmpty());

        changed = true;
        QCOMPARE(m_set->setRecord(QStringLiteral("x"), &rename, &changed), 0ull);
        QVERIFY(changed); // not a number: the flag is not touched
        QCOMPARE(m_set->setRecord(99u, &rename, &changed), 0ull);
        QVERIFY(!changed);
    }

    void gatheredRowsWrittenOnceAtTheEnd()
    {
        QVERIFY(add(3, DeviceType::Mirra, 2));
        QVERIFY(add(4, DeviceType::Mirra, 2));
        StatementTrace trace(m_db->connection());
        bool changed = false;
        DRec rename;
        rename.setName(QStringLiteral("Left"));
        {
            const CCommonData::CGatheredRowWrites outer(common());
            {
                const CCommonData::CGatheredRowWrites inner(common());
                QCOMPARE(setFlags(3, DF_InProject, &changed), 0x40ull);
                QVERIFY(changed);
                QCOMPARE(m_set->setRecord(3u, &rename, &changed), 0x1000ull);
                setChannelFlags(ChannelKey(3, 1), DCF_InProject, &changed);
                QCOMPARE(setFlags(4, DF_InProject, &changed), 0x40ull);
            }
            // The inner end writes nothing; the entries hold the changes already.
            QVERIFY(trace.startingWith("INSERT").isEmpty() && trace.startingWith("UPDATE").isEmpty());
            QCOMPARE(rows("Devices"), 0);
            DRec name(DRec::M_Name | DRec::M_Flags);
            name.setUniqueId(3u);
            QVERIFY(m_set->getRecord(&name));
            QCOMPARE(name.name(), QStringLiteral("Left"));
            QVERIFY(name.isInProject());
            // Out of the project again before the end: never written.
            QCOMPARE(setFlags(4, {}, &changed), 0x40ull);
        }
        QCOMPARE(trace.startingWith("INSERT into 'Devices'").size(), 1);
        QCOMPARE(trace.startingWith("INSERT into 'DeviceChannels'").size(), 1);
        QVERIFY(trace.startingWith("UPDATE").isEmpty());
        QCOMPARE(rows("Devices"), 1);
        QCOMPARE(m_db->value("SELECT Name FROM Devices WHERE Id = 3").toString(), QStringLiteral("Left"));
        QCOMPARE(rows("DeviceChannels", "WHERE DeviceId = 3 AND DeviceChannel = 1"), 1);

        // Without a gathering every change is written at once, as before.
        trace.clear();
        rename.setName(QStringLiteral("Right"));
        QCOMPARE(m_set->setRecord(3u, &rename, &changed), 0x1000ull);
        QCOMPARE(trace.startingWith("UPDATE 'Devices'").size(), 1);
        QCOMPARE(m_db->value("SELECT Name FROM Devices WHERE Id = 3").toString(), QStringLiteral("Right"));
    }

    // The gathered updates of rows already stored: each set of columns built once and run
    // again for the next rows, with what each row holds, as one update each would write it;
    // a row gone meanwhile is written whole again.
    void gatheredUpdatesOfStoredRows()
    {
        // Devices 3 to 7 take the changes gathered, 13 to 17 the same changes one write each.
        for (quint16 id : {3, 4, 5, 6, 7, 13, 14, 15, 16, 17}) {
            QVERIFY(add(id, DeviceType::Mirra, 2));
            bool changed = false;
            setFlags(id, DF_InProject, &changed);
            QVERIFY(changed);
        }
        const QStringList names{QStringLiteral("Front"), QStringLiteral("O'Neil \"Fill\""), QString(),
                                QStringLiteral("Üben 5"), QStringLiteral("Delay")};
        // A row gone behind the entries' back, on their own connection (inside their transaction).
        auto drop = [&](int id) {
            QSqlQuery remove(QSqlDatabase::database(m_db->connection(), false));
            return remove.exec(QStringLiteral("DELETE FROM Devices WHERE Id = %1").arg(id));
        };
        auto change = [&](quint16 id, int n) {
            DRec record;
            record.setName(names.at(n));
            if (n == 1 || n == 3)
                record.setOutputMode(OutputMode(n));
            bool changed = false;
            return m_set->setRecord(uint(id), &record, &changed) != 0;
        };
        StatementTrace trace(m_db->connection());
        {
            // The open's batch: two single writes first, after which it knows the stored rows.
            const CEntryQueryScope batch(QString(), m_db->connection());
            QVERIFY(change(3, 4) && change(4, 4));
            const CCommonData::CGatheredRowWrites gathered(common());
            for (int n = 0; n < 5; ++n)
                QVERIFY(change(quint16(3 + n), n));
            QVERIFY(drop(7));
        }
        const QStringList updates = trace.startingWith(QStringLiteral("UPDATE 'Devices'"));
        QCOMPARE(trace.startingWith(QStringLiteral("INSERT into 'Devices'")).size(), 1);
        {
            const CEntryQueryScope batch(QString(), m_db->connection());
            QVERIFY(change(13, 4) && change(14, 4));
            QVERIFY(drop(17));
            for (int n = 0; n < 5; ++n)
                QVERIFY(change(quint16(13 + n), n));
        }
        QCOMPARE(trace.startingWith(QStringLiteral("INSERT into 'Devices'")).size(), 2);
        // One update a row (the gone row's finding none), the texts single writes have.
        QCOMPARE(updates.size(), 7);
        QCOMPARE(trace.startingWith(QStringLiteral("UPDATE 'Devices'")).mid(7), updates);
        auto row = [&](int id) {
            return m_db->value(QStringLiteral("SELECT quote(Name) || '|' || quote(Model) || '|' || quote(OutputMode) "
                                              "|| '|' || quote(InputMode) || '|' || quote(SubnetId) FROM Devices "
                                              "WHERE Id = %1").arg(id)).toString();
        };
        for (int n = 0; n < 5; ++n) {
            QVERIFY(!row(3 + n).isEmpty());
            QCOMPARE(row(3 + n), row(13 + n));
        }
        QCOMPARE(row(4), QStringLiteral("'O''Neil \"Fill\"'|'Mirra'|1|1|1"));
    }

    // Channels that only come into the project while gathered: a row stored already (an
    // opened project's) is found in one read of the table and left as it is, a missing one
    // is counted and put in.
    void gatheredChannelsComingIntoTheProject()
    {
        QVERIFY(add(3, DeviceType::Mirra, 2));
        QVERIFY(m_db->exec(QStringLiteral("INSERT INTO DeviceChannels (DeviceChannel, DeviceId, SpeakerSetup, Name) "
                                          "VALUES (1, 3, 71, 'Stored')")));
        StatementTrace trace(m_db->connection());
        {
            const CCommonData::CGatheredRowWrites gathered(common());
            bool changed = false;
            setChannelFlags(ChannelKey(3, 1), DCF_InProject, &changed);
            QVERIFY(changed);
            setChannelFlags(ChannelKey(3, 2), DCF_InProject, &changed);
            QVERIFY(changed);
        }
        QCOMPARE(trace.startingWith("SELECT count(*) FROM 'DeviceChannels'").size(), 1);
        QCOMPARE(trace.startingWith("INSERT into 'DeviceChannels'").size(), 1);
        QVERIFY(trace.startingWith("UPDATE").isEmpty());
        QCOMPARE(rows("DeviceChannels"), 2);
        QCOMPARE(m_db->value("SELECT Name FROM DeviceChannels WHERE DeviceId = 3 AND DeviceChannel = 1").toString(),
                 QStringLiteral("Stored"));
        QCOMPARE(rows("DeviceChannels", "WHERE DeviceId = 3 AND DeviceChannel = 2"), 1);
    }

    void interfaceNames_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("name");
        QTest::addColumn<unsigned long long>("mask");
        QTest::addColumn<QString>("after");
        QTest::newRow("virtual, unchanged") << "IFC_Virtual"
                                            << "IFC_Virtual" << 0ull << "IFC_Virtual";
        QTest::newRow("to virtual") << "M"
                                    << "IFC_Virtual" << 0x30000000ull << "IFC_Virtual";
        QTest::newRow("virtual is case-sensitive") << "IFC_Virtual"
                                                   << "ifc_virtual" << 0ull << "IFC_Virtual";
        QTest::newRow("by socket name") << "IFC_Virtual"
                                        << "M?box-a-b-c" << 0x30000000ull << "M";
        QTest::newRow("by box id, unchanged") << "M"
                                              << "M" << 0ull << "M";
        QTest::newRow("unknown keeps the id") << "M"
                                              << "nowhere" << 0ull << "M";
    }
    void interfaceNames()
    {
        QFETCH(QString, before);
        QFETCH(QString, name);
        QFETCH(unsigned long long, mask);
        QFETCH(QString, after);
        CRemoteInterface box;
        box.type = QStringLiteral("Ostra");
        box.interfaceId = QStringLiteral("M");
        box.name = QStringLiteral("M?box-a-b-c");
        box.portId = QStringLiteral("IP=10.0.0.5:30000:TCP");
        QVERIFY(common()->addInterface(box));
        QVERIFY(add(4, DeviceType::Kelo, -1, false, before));
        QVERIFY(setFlags(4, DF_InProject, nullptr));
        DRec r;
        r.setInterfaceName(name);
        bool changed = true;
        QCOMPARE(m_set->setRecord(4u, &r, &changed), mask);
        QCOMPARE(common()->device(4)->interfaceId(), after);
        QCOMPARE(changed, false); // the interface is not stored
    }

    void deviceRecordNamesTheInterface()
    {
        CRemoteInterface box;
        box.type = QStringLiteral("Ostra");
        box.interfaceId = QStringLiteral("M");
        box.name = QStringLiteral("M?box-a-b-c");
        QVERIFY(common()->addInterface(box));
        QVERIFY(add(1, DeviceType::Kelo, -1, false, QStringLiteral("M")));
        QVERIFY(add(2, DeviceType::Kelo, -1, false, QStringLiteral("gone")));
        DRec r(VM_UniqueId | DRec::M_InterfaceName | DRec::M_Name | DRec::M_RemId | DRec::M_Model);
        r.setDeviceId(1);
        QVERIFY(m_set->getRecord(&r));
        QCOMPARE(r.interfaceName(), QStringLiteral("box-a-b-c"));
        QCOMPARE(r.name(), QStringLiteral("Amp 1"));
        QCOMPARE(r.remId(), CRemId(quint8(1), quint8(1)));
        QCOMPARE(r.model(), DeviceType::Kelo);
        r.setDeviceId(2);
        QVERIFY(m_set->getRecord(&r));
        QCOMPARE(r.interfaceName(), QString());
        r.setDeviceId(77);
        QVERIFY(!m_set->getRecord(&r));
        r.setUniqueId(QStringLiteral("x"));
        QVERIFY(!m_set->getRecord(&r));
    }

    // The GUID lookup answers what the device record gives, through a change and a removal.
    void deviceGuidFollowsTheRecord()
    {
        QVERIFY(add(5, DeviceType::Kelo, -1, false, QString(), CDeviceGuid(0xA70000B1)));
        QVERIFY(add(6, DeviceType::Kelo, -1, false, QString(), CDeviceGuid(0xA70000B2)));
        auto recordGuid = [&](quint16 id) {
            DRec r(DRec::M_Guid);
            r.setDeviceId(id);
            return m_set->getRecord(&r) ? r.guid() : CDeviceGuid();
        };
        CDeviceGuid guid;
        QVERIFY(common()->deviceGuid(5, &guid));
        QCOMPARE(guid, recordGuid(5));
        QVERIFY(common()->deviceGuid(6, &guid));
        QCOMPARE(guid, recordGuid(6));
        DRec change(DRec::M_Guid);
        change.setGuid(CDeviceGuid(0xA70000C3));
        m_set->setRecord(5u, &change);
        QVERIFY(common()->deviceGuid(5, &guid));
        QCOMPARE(guid, CDeviceGuid(0xA70000C3));
        QCOMPARE(guid, recordGuid(5));
        QVERIFY(m_set->removeRecord(P7742::Controller::DG_Device, 5u, nullptr));
        QVERIFY(!common()->deviceGuid(5, &guid));
        QVERIFY(common()->deviceGuid(6, &guid));
        QCOMPARE(guid, recordGuid(6));
        QVERIFY(!common()->deviceGuid(77, &guid));
    }

    // The flags lookup answers what the device record gives, through a change and a removal.
    void deviceFlagsFollowTheRecord()
    {
        QVERIFY(add(5, DeviceType::Kelo));
        QVERIFY(add(6, DeviceType::Kelo));
        auto recordFlags = [&](quint16 id) {
            DRec r(DRec::M_Flags);
            r.setDeviceId(id);
            return m_set->getRecord(&r) ? r.flags() : DeviceFlags(0x7fff);
        };
        DRec change(DRec::M_Flags);
        change.setFlags(DF_Disabled | DF_InProject);
        m_set->setRecord(5u, &change);
        DeviceFlags flags;
        QVERIFY(common()->deviceFlags(5, &flags));
        QCOMPARE(flags, recordFlags(5));
        QVERIFY(flags.testFlag(DF_Disabled));
        QVERIFY(common()->deviceFlags(6, &flags));
        QCOMPARE(flags, recordFlags(6));
        QVERIFY(!flags.testFlag(DF_Disabled));
        QVERIFY(m_set->removeRecord(P7742::Controller::DG_Device, 5u, nullptr));
        QVERIFY(!common()->deviceFlags(5, &flags));
        QVERIFY(!common()->deviceFlags(77, &flags));
    }

    void idsAndRemoteIds()
    {
        QVERIFY(add(11, DeviceType::Kelo));
        QVERIFY(add(12, DeviceType::Mirra));
        QCOMPARE(m_set->deviceId(CRemId(quint8(1), quint8(12))), quint16(12));
        QCOMPARE(m_set->deviceId(CRemId(quint8(2), quint8(12))), quint16(0));
        QCOMPARE(m_set->remId(11), CRemId(quint8(1), quint8(11)));
        QCOMPARE(m_set->remId(13).id(), CRemId::InvalidId);
        // A RemId follows its device's changes; two devices with one RemId: the lower id
        // answers, and after its removal the other.
        const auto setRemId = [&](quint16 id, const CRemId &remId) {
            DRec r(0);
            r.setRemId(remId);
            return m_set->setRecord(id, &r) != 0;
        };
        QVERIFY(setRemId(12, CRemId(quint8(2), quint8(12))));
        QCOMPARE(m_set->deviceId(CRemId(quint8(1), quint8(12))), quint16(0));
        QCOMPARE(m_set->deviceId(CRemId(quint8(2), quint8(12))), quint16(12));
        QVERIFY(add(14, DeviceType::Kelo));
        QVERIFY(setRemId(14, CRemId(quint8(2), quint8(12))));
        QVERIFY(setRemId(11, CRemId(quint8(2), quint8(12))));
        QCOMPARE(m_set->deviceId(CRemId(quint8(2), quint8(12))), quint16(11));
        QVERIFY(common()->removeDevice(11));
        QCOMPARE(m_set->deviceId(CRemId(quint8(2), quint8(12))), quint16(12));
        QVERIFY(common()->removeDevice(12));
        QCOMPARE(m_set->deviceId(CRemId(quint8(2), quint8(12))), quint16(14));
        QVERIFY(setRemId(14, CRemId(quint8(1), quint8(14))));
        QCOMPARE(m_set->deviceId(CRemId(quint8(2), quint8(12))), quint16(0));
        QVERIFY(common()->removeDevice(14));
        QVERIFY(add(11, DeviceType::Kelo));
        QVERIFY(add(12, DeviceType::Mirra));
        QStringList texts;
        QVERIFY(m_set->listDeviceIds(texts));
        QVERIFY(m_set->listValueRecordIds(P7742::Controller::DG_Device,
                                          texts)); // appended, not cleared
        QCOMPARE(texts, (QStringList { "11", "12", "11", "12" }));
        QList<CProjectDataSet::Key> keys;
        QVERIFY(m_set->listValueRecordIds(P7742::Controller::DG_Device, keys));
        QCOMPARE(keys.size(), 2);
        QCOMPARE(keys.at(1).deviceId(), quint16(12));
        QCOMPARE(m_set->count(P7742::Controller::DG_Device), 2);
        QCOMPARE(m_set->count(P7742::Controller::DG_DeviceChannel), 4);
        QStringList channels;
        QVERIFY(m_set->listValueRecordIds(P7742::Controller::DG_DeviceChannel, channels));
        QVERIFY(m_set->listValueRecordIds(P7742::Controller::DG_DeviceChannel, channels));
        QCOMPARE(channels.size(), 8);
    }

    void removalTakesChannelsAndRow()
    {
        QVERIFY(add(3, DeviceType::Mirra, 2));
        QVERIFY(add(4, DeviceType::Kelo));
        QVERIFY(setFlags(3, DF_InProject, nullptr));
        for (int ch : { 1, 2 })
            QVERIFY(setChannelFlags(ChannelKey(3, ch), DCF_InProject, nullptr));
        QCOMPARE(rows("DeviceChannels", "WHERE DeviceId = 3"), 2);
        bool removed = false;
        QVERIFY(m_set->removeRecord(P7742::Controller::DG_Device, 3u, &removed));
        QVERIFY(removed);
        QCOMPARE(m_set->deviceCount(), 1);
        QCOMPARE(channelIds(3), QStringList());
        QCOMPARE(rows("Devices") + rows("DeviceChannels"), 0);
        QVERIFY(!m_set->removeRecord(P7742::Controller::DG_Device, 3u, &removed));
        QVERIFY(!removed);
        QCOMPARE(common()->removeDeviceChannelsOfDevice(3), 0);
        QCOMPARE(common()->removeDeviceChannelsOfDevice(4), common()->device(4)->channelCount());
        QCOMPARE(channelIds(4), QStringList());
    }

    // A device's channels go as one range of the tree: its neighbours' channels and a
    // channel past its count stay.
    void channelRemovalKeepsTheNeighbours()
    {
        QVERIFY(add(3, DeviceType::Mirra, 2));
        QVERIFY(add(4, DeviceType::Mirra, 2));
        QVERIFY(add(5, DeviceType::Mirra, 2));
        QVERIFY(common()->addDeviceChannel(new CDeviceChannel(ChannelKey(4, 3), QStringLiteral("Extra"), 0, QString())));
        QCOMPARE(common()->removeDeviceChannelsOfDevice(4), 2);
        QCOMPARE(channelIds(3), (QStringList{ChannelKey(3, 1).toString(), ChannelKey(3, 2).toString()}));
        QCOMPARE(channelIds(4), QStringList{ChannelKey(4, 3).toString()});
        QCOMPARE(channelIds(5), (QStringList{ChannelKey(5, 1).toString(), ChannelKey(5, 2).toString()}));
        QVERIFY(common()->deviceChannel(ChannelKey(4, 1)) == nullptr);
        QVERIFY(common()->deviceChannel(ChannelKey(4, 3)) != nullptr);
        QVERIFY(common()->deviceChannel(ChannelKey(5, 1)) != nullptr);
    }

    void channelRecordsJoinTheirDevice()
    {
        QVERIFY(add(3, DeviceType::Mirra, 2));
        QVERIFY(add(4, DeviceType::Tovan, 4, true));
        {
            DRec r;
            r.setOutputMode(quorvel::RemLib::RemoteDriver::OutputMode(2));
            r.setStatus(DS_Found | DS_Connected);
            QVERIFY(m_set->setRecord(3u, &r));
        }
        CRec r(VM_UniqueId | 0x6D0A0000 | CRec::M_ChannelName | CRec::M_SpeakerSetup);
        r.setDeviceChannelId(ChannelKey(3, 2));
        QVERIFY(m_set->getRecord(&r));
        const ADeviceData *device = common()->device(3);
        QCOMPARE(r.remId(), device->remId());
        QCOMPARE(r.deviceModel(), DeviceType::Mirra);
        QCOMPARE(r.deviceName(), QStringLiteral("Amp 3"));
        QCOMPARE(int(r.outputMode()), 2);
        QCOMPARE(r.deviceStatus(), DS_Found | DS_Connected);
        QCOMPARE(r.outputModeOnChannel(), device->outputModeOnChannel(2));
        QCOMPARE(r.speakerClassOnChannel(), device->speakerClassOnChannel(2));
        QCOMPARE(r.channelName(), QStringLiteral("Amp 3")); // no names per channel
        QCOMPARE(r.speakerSetup().speakerId(), speakerOf(3, 2));

        // With names per channel the channel's own name shows.
        CRec name;
        name.setChannelName(QStringLiteral("Sub L"));
        bool changed = true;
        QCOMPARE(m_set->setRecord(QStringLiteral("4/3"), &name, &changed), 0x1000ull);
        QVERIFY(!changed); // not in the project
        CRec read(VM_UniqueId | CRec::M_ChannelName);
        read.setDeviceChannelId(ChannelKey(4, 3));
        QVERIFY(m_set->getRecord(&read));
        QCOMPARE(read.channelName(), QStringLiteral("Sub L"));

        // A channel without its device: device members refused, a name request left out.
        QVERIFY(common()->addDeviceChannel(
            new CDeviceChannel(ChannelKey(9, 1), QStringLiteral("own"), 3, QString(), common())));
        CRec orphan(VM_UniqueId | CRec::M_DeviceStatus);
        orphan.setDeviceChannelId(ChannelKey(9, 1));
        QVERIFY(!m_set->getRecord(&orphan));
        CRec orphanName(VM_UniqueId | CRec::M_ChannelName);
        orphanName.setDeviceChannelId(ChannelKey(9, 1));
        QVERIFY(m_set->getRecord(&orphanName));
        QVERIFY(!orphanName.checkValidMembers(CRec::M_ChannelName));

        for (const char *id : { "3/-1", "0/1", "3/5", "x" }) {
            CRec bad(VM_UniqueId | CRec::M_ChannelName);
            bad.setUniqueId(QString::fromLatin1(id));
            QVERIFY2(!m_set->getRecord(&bad), id);
            QCOMPARE(m_set->setRecord(QString::fromLatin1(id), &name), 0ull);
        }
        // The same keys given as keys (no text is read back then).
        for (const ChannelKey &key : { ChannelKey(3, -1), ChannelKey(0, 1), ChannelKey(3, 5) }) {
            CRec bad(VM_UniqueId | CRec::M_ChannelName);
            bad.setDeviceChannelId(key);
            QVERIFY2(!m_set->getRecord(&bad), qPrintable(key.toString()));
        }

        // Every spelling of an id finds the channel the key's own parser names (the written
        // form is read by a shorter road).
        for (const char *id : { "3/2", "03/2", "3/002", "+3/2", " 3/2", "3/2 ", "65539/2", "3/1x", "3//2", "3/2/0", "/2",
                                "3/", "1234567890/2", "3/4294967298" }) {
            const ChannelKey key{QString::fromLatin1(id)};
            const bool known = key.deviceId() == 3 && (key.channelNumber() == 1 || key.channelNumber() == 2);
            CRec spelled(VM_UniqueId | CRec::M_DeviceName);
            spelled.setUniqueId(QString::fromLatin1(id));
            QCOMPARE(m_set->getRecord(&spelled), known);
            if (known)
                QCOMPARE(spelled.deviceName(), QStringLiteral("Amp 3"));
        }
    }

    void channelRowsFollowProjectAndSerializable()
    {
        QVERIFY(add(3, DeviceType::Mirra, 2));
        const ChannelKey key(3, 1);
        bool changed = false;
        QCOMPARE(setChannelFlags(key, DCF_InProject, &changed), 0x40ull);
        QVERIFY(changed);
        QCOMPARE(rows("DeviceChannels", "WHERE DeviceId = 3 AND DeviceChannel = 1"), 1);

        StatementTrace trace(m_db->connection());
        QCOMPARE(setChannelFlags(key, DCF_InProject, &changed), 0ull);
        QVERIFY(!changed);
        QVERIFY(trace.statements().isEmpty());

        CRec name;
        name.setChannelName(QStringLiteral("Fill"));
        QCOMPARE(m_set->setRecord(key.toString(), &name, &changed), 0x1000ull);
        QVERIFY(changed);
        QCOMPARE(
            m_db->value("SELECT Name FROM DeviceChannels WHERE DeviceId = 3 AND DeviceChannel = 1")
                .toString(),
            QStringLiteral("Fill"));

        QCOMPARE(setChannelFlags(key, {}, &changed), 0x40ull);
        QVERIFY(changed);
        QCOMPARE(rows("DeviceChannels"), 0);

        // Becoming not serializable deletes the row.
        QVERIFY(setChannelFlags(key, DCF_InProject, nullptr));
        QCOMPARE(rows("DeviceChannels"), 1);
        CRec serial;
        serial.setSerializable(false);
        QCOMPARE(m_set->setRecord(key.toString(), &serial, &changed), 0x10000ull);
        QVERIFY(changed);
        QCOMPARE(rows("DeviceChannels"), 0);
        QVERIFY(!common()->deviceChannel(key)->IsSerializable());
    }

    void propertiesGetTheDeviceFlagsOnRequest()
    {
        QVERIFY(add(3, DeviceType::Mirra, 2));
        QVERIFY(setFlags(3, DF_InProject | DF_Editable, nullptr));
        const CCommonData::DevicePropertyKey key(3, 1, QStringLiteral("ChStatus_Mute"), 0);
        CDevicePropertyRecord add;
        add.setKey(key);
        add.setPropertyType(CDevicePropertyRecord::PT_Property);
        add.setValue(1);
        QVERIFY(m_set->addDeviceProperty(&add));
        for (const bool asked : { false, true }) {
            CDeviceFlagsPropertyRecord r(VM_UniqueId | (asked ? quint64(VM_Flags) : 0));
            r.setKey(key);
            QVERIFY(m_set->getRecord(&r));
            QCOMPARE(r.deviceFlags(), asked ? (DF_InProject | DF_Editable) : DeviceFlags());
        }
    }

    // A property record written under an id goes to the entry the id names, whatever the
    // record's key has become since its id was read.
    void propertyRecordWrittenUnderItsId()
    {
        QVERIFY(add(3, DeviceType::Mirra, 2));
        const CCommonData::DevicePropertyKey first(3, 1, QStringLiteral("ChStatus_Mute"), 0);
        const CCommonData::DevicePropertyKey second(3, 2, QStringLiteral("ChStatus_Mute"), 0);
        for (const auto &key : { first, second }) {
            CDevicePropertyRecord add;
            add.setKey(key);
            add.setPropertyType(CDevicePropertyRecord::PT_Property);
            add.setValue(0);
            QVERIFY(m_set->addDeviceProperty(&add));
        }
        const auto valueOf = [&](const CCommonData::DevicePropertyKey &key) {
            CDevicePropertyRecord r(CDevicePropertyRecord::M_Value);
            r.setKey(key);
            return m_set->getRecord(&r) ? r.value().toInt() : -1;
        };
        // A record of the first property with a value, written under the id that idOf gives
        // (idOf may change the record after reading its id).
        const auto write = [&](int value, const std::function<QVariant(CDevicePropertyRecord &)> &idOf) {
            CDevicePropertyRecord r(CDevicePropertyRecord::M_Value);
            r.setKey(first);
            r.setValue(value);
            const QVariant id = idOf(r);
            return m_set->setRecord(id, &r) != 0;
        };
        // Its own id.
        QVERIFY(write(5, [](CDevicePropertyRecord &r) { return r.uniqueId(); }));
        QCOMPARE(valueOf(first), 5);
        QCOMPARE(valueOf(second), 0);
        // Its key changed after its id was read: the id still names the first.
        QVERIFY(write(7, [](CDevicePropertyRecord &r) {
            const QVariant id = r.uniqueId();
            r.key().setChannelNumber(2);
            return id;
        }));
        QCOMPARE(valueOf(first), 7);
        QCOMPARE(valueOf(second), 0);
        // Another entry's id.
        QVERIFY(write(9, [&](CDevicePropertyRecord &) { return QVariant(second.toString()); }));
        QCOMPARE(valueOf(first), 7);
        QCOMPARE(valueOf(second), 9);
    }
};

QTEST_MAIN(TestCommonDevices)
#include "tst_commondevices.moc"
