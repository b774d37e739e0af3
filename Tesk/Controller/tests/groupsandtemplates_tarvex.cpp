// The Tarvex manager on a real project: the status of data records and slotIds, the support
// test, initialising and sending the data of a slot, and the removal cascades.
#include "tst_groupsandtemplates.h"
#include "groupsandtemplates_rig.h"

#include "Controller/CTarvexManager.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "DataModel/projectDataSet.h"
#include "DataModel/tarvex.h"
#include "CSpeakerSetupInfo.h"
#include "DataModel/deviceChannel.h"
#include "DeviceRoadSupport.h"
#include "FakeRemoteModule.h"
#include "dataTypes/CDevicePropertyKey.h"
#include "dataTypes/CTarvexData.h"
#include "dataTypes/CTarvexDataKey.h"

#include <QtTest>

using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CTarvexData;
using quorvel::CoreLib::DataTypes::CTarvexDataKey;

namespace {

// A blob with the session id (16 bytes, each the given byte), name and comment.
QByteArray blob(unsigned char sessionByte, const char *name = "Main L", const char *comment = "Left hang")
{
    CTarvexData data;
    unsigned char session[CTarvexData::sessionIdSize()];
    std::fill(std::begin(session), std::end(session), sessionByte);
    QByteArray out;
    if (!data.setSessionID(session) || !data.setName(name) || !data.setComment(comment) || !data.toBlob(out))
        return QByteArray();
    return out;
}

// Source group 1 with one loudspeaker per channel of the first device, a slot (number 1) and
// a data record per loudspeaker (a record's channel is its loudspeaker's, as the data model
// reads it); the device connected on an OCA interface.
struct TarvexRig : SourceRig
{
    explicit TarvexRig(quorvel::RemLib::RemoteDriver::CRemoteDriver *driver, int speakers = 3)
        : SourceRig(driver, 1)
    {
        tarvex = CTarvexManager::getInstance();
        addInterface(rig.fixture().oca, QStringLiteral("OCA-1"), QStringLiteral("OCA"));
        addInterface(rig.fixture().can, QStringLiteral("CAN-1"), QStringLiteral("CAN"));
        device(QStringLiteral("OCA-1"), DS_Connected);
        group(1);
        slot = addSlot(1, 1);
        for (int i = 1; i <= speakers; ++i) {
            speaker(quint64(10 + i), 1, channel(0, i));
            data << addData(slot, 10 + i, channel(0, i), blob(0xA0));
        }
    }

    static void addInterface(FakeRemoteModule *module, const QString &name, const QString &type)
    {
        quorvel::RemLib::CRemoteInterface info;
        info.name = name;
        info.interfaceId = name;
        info.type = type;
        info.portId = QStringLiteral("COM=/dev/tty%1").arg(name);
        info.state = 1;
        module->answers.insert(QStringLiteral("interfaceInfo"), QVariant::fromValue(info));
        emit module->interfaceAdded(name);
    }
    void device(const QString &interfaceId, DeviceStatusFlags status)
    {
        CDeviceRecord r;
        r.setInterfaceId(interfaceId);
        r.setStatus(status);
        rig.controller().setRecord(uint(rig.devices.first()), &r);
    }
    quint64 addSlot(quint64 group, int number, TarvexSlotFlags flags = {})
    {
        CTarvexSlotRecord r;
        r.setSourceGroupId(group);
        r.setSlotNumber(number);
        r.setFlags(flags);
        r.setName(QStringLiteral("Slot %1").arg(number));
        return tarvex->addTarvexSlot(r);
    }
    quint64 addData(quint64 slotId, quint64 speakerId, const CDeviceChannelKey &on, const QByteArray &bytes)
    {
        CTarvexSlotRecord s(0x2000000ull);
        s.setUniqueId(QVariant::fromValue(slotId));
        rig.controller().getRecord(&s);
        CTarvexDataRecord r;
        r.setSlotId(slotId);
        r.setLoudspeakerId(speakerId);
        r.setDeviceChannelKey(on);
        r.setSlotNumber(s.slotNumber());
        r.setTarvexData(bytes);
        return tarvex->addTarvexData(r);
    }
    // The device's session id for the channel and record in the project, read from the
    // device or not.
    void report(int channelNumber, int record, const QString &value, bool loaded = true)
    {
        const CDevicePropertyKey key(rig.devices.first(), channelNumber, QStringLiteral("Tarvex_SessionId"), quint16(record));
        QVERIFY(rig.storeValue(key, value));
        CDevicePropertyRecord change;
        change.setKey(key);
        change.setValidMembers(0);
        change.setIsLoaded(loaded);
        rig.controller().setRecord(key.toString(), &change);
    }
    QString sessionHex(quint64 dataId)
    {
        CTarvexDataRecord r(VM_Data);
        r.setUniqueId(QVariant::fromValue(dataId));
        rig.controller().getRecord(&r);
        return r.tarvexDataSessionIdHex();
    }
    // What the devices were sent: "name@channel/record" per setDeviceProperty.
    QStringList sent()
    {
        QStringList out;
        for (const QString &line : DeviceRig::calls(rig.fixture(), QStringLiteral("setDeviceProperty")))
            out << line;
        return out;
    }

    CTarvexManager *tarvex = nullptr;
    quint64 slot = 0;
    QList<quint64> data;
};

} // namespace

void TestGroupsAndTemplates::tarvexStatusTable_data()
{
    // One change from a matching record per row, in the order the checks run.
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("status");
    auto row = [](const char *change, int status) { QTest::newRow(change) << QString::fromLatin1(change) << status; };
    row("no record", -7);
    row("no loudspeaker", -15);
    row("no device record", -3);
    row("timeout", -17);
    row("not connected", -16);
    row("model not equal", -8);
    row("firmware not supported", -8);
    row("broken firmware update", -8);
    row("no session-id record", -3);
    row("session id not read", -16);
    row("empty session id", -1);
    row("other session id", -1);
    row("match", 0);
}

void TestGroupsAndTemplates::tarvexStatusTable()
{
    QFETCH(QString, change);
    QFETCH(int, status);
    TarvexRig t(m_driver.get(), 1);
    quint64 id = t.data.first();
    t.report(1, 1, t.sessionHex(id));
    if (change == "no record")
        id = 999;
    else if (change == "no loudspeaker")
        id = t.addData(t.slot, 0, {}, blob(0xA0));
    else if (change == "no device record")
        id = t.addData(t.slot, t.speaker(12, 1, CDeviceChannelKey(500, 1)), {}, blob(0xA0));
    else if (change == "timeout")
        t.device(QStringLiteral("OCA-1"), DS_Connected | DS_Timeout);
    else if (change == "not connected")
        t.device(QStringLiteral("OCA-1"), DS_Found);
    else if (change == "model not equal")
        t.device(QStringLiteral("OCA-1"), DS_Connected | DS_ModelNotEqual);
    else if (change == "firmware not supported")
        t.device(QStringLiteral("OCA-1"), DS_Connected | DS_FirmwareNotSupported);
    else if (change == "broken firmware update")
        t.device(QStringLiteral("OCA-1"), DS_Connected | DS_BrokenFirmwareUpdate);
    else if (change == "no session-id record")
        id = t.addData(t.slot, t.speaker(12, 1, t.channel(0, 2)), {}, blob(0xA0));
    else if (change == "session id not read")
        t.report(1, 1, t.sessionHex(id), false);
    else if (change == "empty session id")
        t.report(1, 1, QString());
    else if (change == "other session id")
        t.report(1, 1, t.sessionHex(id).toLower());
    QCOMPARE(t.tarvex->tarvexDataStatus(id), status);
}

void TestGroupsAndTemplates::tarvexSlotFold()
{
    TarvexRig t(m_driver.get(), 3);
    QCOMPARE(t.sessionHex(t.data.at(0)), QStringLiteral("A0").repeated(16));
    // Ratings 0, -16 and -1 give -16.
    t.report(1, 1, t.sessionHex(t.data.at(0)));
    t.report(2, 1, t.sessionHex(t.data.at(1)), false);
    t.report(3, 1, QStringLiteral("00"));
    QCOMPARE(t.tarvex->tarvexSlotStatus(t.slot), -16);
    // -1 and -7 (an empty slot rates 0 as well).
    QCOMPARE(t.tarvex->tarvexStatusPriority(-1, -7), -1);
    QCOMPARE(t.tarvex->tarvexStatusPriority(-7, -1), -1);
    QCOMPARE(t.tarvex->tarvexStatusPriority(-7, 0), 0);
    QCOMPARE(t.tarvex->tarvexStatusPriority(-3, -15), -3);
    const quint64 empty = t.addSlot(1, 2);
    QCOMPARE(t.tarvex->tarvexSlotStatus(empty), 0);
    QCOMPARE(t.tarvex->tarvexSlotStatus(999), -7);
    // A slot whose group is gone.
    QCOMPARE(t.tarvex->tarvexSlotStatus(t.addSlot(77, 1)), -1);
}

void TestGroupsAndTemplates::tarvexSupportAndSend()
{
    TarvexRig t(m_driver.get(), 3);
    const quint16 d = t.rig.devices.first();
    auto enableKey = [d](int channel) { return CDevicePropertyKey(d, channel, QStringLiteral("Tarvex_Enable"), 1).toString(); };
    for (int c = 1; c <= 3; ++c)
        t.rig.table.supported.insert(enableKey(c), true);
    QVERIFY(t.tarvex->tarvexSupportedByDevice(t.channel(0, 1)));
    // The interface's model is compared without regard to case.
    for (const char *model : { "oca", "Oca" }) {
        const QString name = QStringLiteral("OCA-") + QLatin1String(model);
        TarvexRig::addInterface(t.rig.fixture().oca, name, QLatin1String(model));
        t.device(name, DS_Connected);
        QVERIFY2(t.tarvex->tarvexSupportedByDevice(t.channel(0, 1)), model);
    }
    t.device(QStringLiteral("OCA-1"), DS_Connected);

    // checkOnly sends nothing; the hidden slot is refused.
    DeviceRig::clearCalls(t.rig.fixture());
    QCOMPARE(t.tarvex->sendTarvexData(t.slot, true), 0);
    QVERIFY(t.sent().isEmpty());
    QCOMPARE(t.tarvex->sendTarvexData(t.addSlot(1, 3, TSF_Hidden), false), -7);

    // Record 2's channel cannot take the data: record 1 is sent, record 3 untouched.
    t.rig.table.supported.insert(enableKey(2), false);
    QCOMPARE(t.tarvex->sendTarvexData(t.slot, true), -1);
    QCOMPARE(t.tarvex->sendTarvexData(t.slot, false), -1);
    QCOMPARE(t.sent().size(), 1);
    QVERIFY2(t.sent().first().contains(QStringLiteral("Tarvex_Data")), qPrintable(t.sent().first()));
    t.rig.table.supported.insert(enableKey(2), true);
    DeviceRig::clearCalls(t.rig.fixture());
    QCOMPARE(t.tarvex->sendTarvexData(t.slot, false), 0);
    QCOMPARE(t.sent().size(), 3);

    // A blob the device object cannot read stops the send.
    t.rig.table.readsTarvexData = true;
    t.addData(t.slot, 11, t.channel(0, 1), blob(0xB0).left(100));
    DeviceRig::clearCalls(t.rig.fixture());
    QCOMPARE(t.tarvex->sendTarvexData(t.slot, false), -1);
    QCOMPARE(t.sent().size(), 3);

    // Not connected, or on a CAN interface: never supported.
    t.device(QStringLiteral("OCA-1"), DS_Found);
    QVERIFY(!t.tarvex->tarvexSupportedByDevice(t.channel(0, 1)));
    t.device(QStringLiteral("CAN-1"), DS_Connected);
    QVERIFY(!t.tarvex->tarvexSupportedByDevice(t.channel(0, 1)));
    QCOMPARE(t.tarvex->sendTarvexData(t.slot, true), -1);

    // A device of an older firmware with its real model object: data of version 5.1 reach it
    // as 4.0, and a blob cut short stops the send.
    const DeviceRig::Model olderTovan{ quorvel::CoreLib::DeviceType::Tovan, 0xA7000607u };
    t.rig.table.modelObjects = true;
    answerBoth(t.rig.fixture(), QStringLiteral("deviceGUID"), olderTovan.guid);
    const quint16 older = DeviceRig::addDevice(t.rig.fixture(), olderTovan, 1, 9, true);
    QVERIFY(older != 0 && t.rig.controller().deviceObject(older));
    CDeviceRecord status;
    status.setInterfaceId(QStringLiteral("OCA-1"));
    status.setStatus(DS_Connected);
    t.rig.controller().setRecord(uint(older), &status);
    const CDeviceChannelKey channel(older, 1);
    // The suite's driver database offers array data on this model with loudspeaker setup 72.
    quorvel::RemLib::RemoteDriver::CSpeakerSetupInfo setup;
    QVERIFY(t.rig.controller().speakerSetupInfo(72, setup));
    CDeviceChannelRecord first;
    first.setDeviceId(older);
    first.setChannelNumber(1);
    first.setSpeakerSetup(&setup);
    t.rig.controller().setRecord(first.uniqueId(), &first);
    QVERIFY(t.tarvex->tarvexSupportedByDevice(channel));
    t.group(2);
    t.speaker(40, 2, channel);
    const quint64 slot = t.addSlot(2, 1);
    CTarvexData data;
    data.setMajorVersion(5);
    data.setMinorVersion(1);
    data.setWayCount(2);
    data.setTrimStageCount(2);
    data.setTrimSettingCount(1);
    QByteArray v51, v40;
    QVERIFY(data.toBlob(v51));
    CTarvexData limited;
    QVERIFY(limited.fromBlob(v51) && limited.setMajorVersion(4) && limited.setMinorVersion(0) && limited.toBlob(v40));
    const quint64 record = t.addData(slot, 40, channel, v51);
    QVERIFY(record != 0);
    // The modules log a value as its text, which here ends at the first zero byte: the
    // version's low byte tells the two apart.
    QVERIFY(QVariant(v40).toString() != QVariant(v51).toString());
    DeviceRig::clearCalls(t.rig.fixture());
    QCOMPARE(t.tarvex->sendTarvexData(slot, false), 0);
    QCOMPARE(DeviceRig::written(t.rig.fixture()),
             QStringList{ QStringLiteral("Tarvex_Data@1/1=") + QVariant(v40).toString() });

    CTarvexDataRecord cut;
    cut.setTarvexData(v51.left(300));
    t.rig.controller().setRecord(QVariant::fromValue(record), &cut);
    DeviceRig::clearCalls(t.rig.fixture());
    QCOMPARE(t.tarvex->sendTarvexData(slot, false), -1);
    QVERIFY(DeviceRig::written(t.rig.fixture()).isEmpty());
}

void TestGroupsAndTemplates::tarvexInitialisation()
{
    TarvexRig t(m_driver.get(), 1);
    auto written = [&t]() {
        QStringList out;
        for (const QString &line : DeviceRig::written(t.rig.fixture()))
            if (line.startsWith(QLatin1String("Tarvex_")))
                out << line;
        return out;
    };
    DeviceRig::clearCalls(t.rig.fixture());
    QCOMPARE(t.tarvex->initializeTarvexDataProperties(t.data.first()), 0);
    const QString hex = t.sessionHex(t.data.first());
    QCOMPARE(written(), (QStringList{ QStringLiteral("Tarvex_SessionId@1/1=%1").arg(hex),
                                      QStringLiteral("Tarvex_Name@1/1=Main L"),
                                      QStringLiteral("Tarvex_Comment@1/1=Left hang") }));

    // A hidden slot is initialised only as slot number 1; an all-zero session id is "".
    const quint64 hidden2 = t.addSlot(1, 2, TSF_Hidden), hidden1 = t.addSlot(1, 1, TSF_Hidden);
    DeviceRig::clearCalls(t.rig.fixture());
    QCOMPARE(t.tarvex->initializeTarvexDataProperties(t.addData(hidden2, 11, t.channel(0, 1), blob(0))), -1);
    QVERIFY(written().isEmpty());
    QCOMPARE(t.tarvex->initializeTarvexDataProperties(t.addData(hidden1, 11, t.channel(0, 1), blob(0))), 0);
    QCOMPARE(written().first(), QStringLiteral("Tarvex_SessionId@1/1="));
    // A record whose loudspeaker lost its channel.
    QCOMPARE(t.tarvex->initializeTarvexDataProperties(t.addData(t.slot, t.speaker(12, 1, {}), {}, blob(1))), -1);
    QCOMPARE(t.tarvex->initializeTarvexDataProperties(999), -7);
}

void TestGroupsAndTemplates::tarvexRemovalCascades()
{
    TarvexRig t(m_driver.get(), 2);
    const quint64 second = t.addSlot(1, 2);
    t.addData(second, 11, t.channel(0, 1), blob(1));
    t.group(2);
    t.speaker(30, 2, t.channel(0, 4));
    const quint64 other = t.addSlot(2, 1);
    t.addData(other, 30, t.channel(0, 4), blob(2));
    QCOMPARE(t.tarvex->listTarvexData(CTarvexDataKey(), -1).size(), 4);
    const QList<quint64> allSpeakers = t.manager->listLoudspeakers();
    QCOMPARE(allSpeakers.size(), 3);

    // The removal of another kind under the same numbers (a loudspeaker's, a group's, a
    // slot's) takes nothing along.
    for (const DataType kind : { DT_Device, DT_DeviceChannel, DT_DeviceProperty, DT_TarvexData }) {
        for (const quint64 number : { quint64(1), quint64(2), quint64(11), quint64(30), second, other })
            t.rig.controller().emitDataAboutToBeRemoved(kind, QVariant::fromValue(number));
    }
    QCOMPARE(t.tarvex->listTarvexData(CTarvexDataKey(), -1).size(), 4);
    QList<quint64> kept;
    t.tarvex->listTarvexSlots(kept, 0);
    QCOMPARE(kept.size(), 3);
    QCOMPARE(t.manager->listLoudspeakers(), allSpeakers);

    // One loudspeaker's removal takes every slot of its group with their data.
    t.rig.gui().log.clear();
    QVERIFY(t.manager->removeLoudspeaker(11));
    QList<quint64> slotIds;
    t.tarvex->listTarvexSlots(slotIds, 0);
    QCOMPARE(slotIds, QList<quint64>{ other });
    QCOMPARE(t.tarvex->listTarvexData(CTarvexDataKey(), -1).size(), 1);
    QCOMPARE(t.gui(QStringLiteral("gui:dataRemoved 15 ")).size(), 2);
    QCOMPARE(t.gui(QStringLiteral("gui:dataRemoved 18 ")).size(), 3);

    // Key forms: an unknown loudspeaker and other keys give -7; a group without slotIds 0.
    QCOMPARE(t.tarvex->removeTarvexSlot(CLoudspeakerKey(999)), -7);
    QCOMPARE(t.tarvex->removeTarvexSlot(CKey(CDeviceChannelKey(t.channel(0, 1)))), -7);
    QCOMPARE(t.tarvex->removeTarvexSlot(CSourceGroupKey(1)), 0);
    QVERIFY(!t.tarvex->removeTarvexData(CTarvexDataKey(999, 0)));
    // The group's removal reaches its slot through the cascade.
    QVERIFY(t.manager->removeSourceGroup(2));
    slotIds.clear();
    t.tarvex->listTarvexSlots(slotIds, 0);
    QVERIFY(slotIds.isEmpty());
    QVERIFY(t.tarvex->listTarvexData(CTarvexDataKey(), -1).isEmpty());
}
