// The CAN module end to end: the loopback plug-in on a virtual CAN bus with a simulated
// amplifier (class 2, id 7) that answers idents and object requests from its table.
#include "HavrelFixture.h"

#include "CCanLib.h"
#include "Object/CObject.h"
#include "SimulatedCanAmp.h"
#include "VirtualCanBus.h"
#include "VirtualClock.h"

#include <QTimer>
#include <QtTest>

#include <chrono>
#include <functional>
#include <thread>

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::CanLib;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using quorvel::Testing::SimulatedCanAmp;
using quorvel::Testing::VirtualCanBus;
using quorvel::Testing::VirtualClock;

namespace {
using HavrelFixture::loopInterface;
// Config_PotiLevel (601) on channel 1.
constexpr quint16 kLevelWord = 601 | (1 << 13);

using HavrelFixture::prop;

} // namespace

class TestCanRemoteLoop : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualClock> m_clock;
    std::unique_ptr<HavrelFixture::Module> m_fix;
    std::unique_ptr<SimulatedCanAmp> m_amp;
    // Further amplifiers of a test, pumped with the first.
    QList<SimulatedCanAmp *> m_others;
    CCanRemote *m = nullptr;

    // Virtual and real time together, 1 virtual ms a step; stops when done() holds.
    bool run(int steps, const std::function<bool()> &done)
    {
        return HavrelFixture::runVirtual(*m_clock, QList<SimulatedCanAmp *> { m_amp.get() } + m_others,
                                         steps, done);
    }
    DeviceUniqueId ampId() const
    {
        CCanLib::CLocker lock(m->canLib());
        return m->canLib()->deviceList().deviceId(CanDevice::CCanDeviceAddress(2, 7, 1).key());
    }
    // Opens "loop1" on "bus" and waits for the amplifier.
    DeviceUniqueId openWithAmp()
    {
        if (!m->addInterface(loopInterface(QStringLiteral("loop1"), QStringLiteral("bus"))))
            return 0;
        m->setDeviceAutoScanning(true);
        if (m->openInterface(QStringLiteral("loop1"), nullptr) != 0)
            return 0;
        run(5000, [&] { return ampId() != 0; });
        return ampId();
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<VirtualClock>(8 * 3600 * 1000);
        m_clock->driveVirtualCanBus();
        m_fix = std::make_unique<HavrelFixture::Module>(true);
        QVERIFY(m_fix->ok);
        m = m_fix->remote.get();
        m_amp = std::make_unique<SimulatedCanAmp>();
        m_amp->setObject(kLevelWord, { 1, 2, { QByteArray::fromHex("FFF4") }, 0 });
        m_amp->attach(QStringLiteral("bus"));
    }
    void cleanup()
    {
        m_others.clear();
        m_amp.reset();
        m_fix.reset();
        VirtualCanBus::resetAll();
        m_clock.reset();
    }

    void scanFindsTheAmplifier()
    {
        QSignalSpy added(m, &ARemoteModule::deviceAdded);
        QSignalSpy opened(m, &ARemoteModule::interfaceOpened);
        const DeviceUniqueId id = openWithAmp();
        QVERIFY(id != 0);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened.at(0).at(0).toString(), QStringLiteral("loop1"));
        QVERIFY(!added.isEmpty());
        const auto info = added.at(0).at(1).value<CDeviceInfo>();
        QCOMPARE(info.source, DS_Scan);
        QCOMPARE(info.interfaceName, QStringLiteral("loop1"));
        QCOMPARE(info.remId, CRemId(2, 7));
        QCOMPARE(quint32(info.deviceType), 0xA7000004u);
        QCOMPARE(m->interfaceInfoList().size(), 1);
        QCOMPARE(m->interfaceInfo(QStringLiteral("loop1")).portId, QStringLiteral("COM=bus"));
        QVERIFY(m->isInterfaceOpen(QStringLiteral("loop1")));
    }

    void monitoredValueArrivesAndWriteReachesTheAmplifier()
    {
        const DeviceUniqueId id = openWithAmp();
        QVERIFY(id != 0);
        const CDeviceProperty level = prop(id, 1, QStringLiteral("Config_PotiLevel"));
        QSignalSpy values(m, &ARemoteModule::devicePropertyChanged);
        QVERIFY(m->monitorDeviceProperty(true, level));
        QVERIFY(m->setDevicePropertyPolling(ARemoteModule::PM_Cyclic, level));
        QCOMPARE(m->startPolling(), 1);
        QVERIFY(run(5000, [&] { return !values.isEmpty(); }));
        const auto received = values.at(0).at(0).value<CDeviceProperty>();
        QCOMPARE(received.uniquePropertyName(), QStringLiteral("Config_PotiLevel"));
        QCOMPARE(received.deviceId(), id);
        QCOMPARE(received.deviceChannel(), 1);
        QCOMPARE(received.value().toInt(), -12);
        QCOMPARE(quint32(received.flags()), 0x10000u);

        // A channel value is written with the channel's speaker setup; before the setup is
        // known, with speaker 1's definitions (not dropped).
        QVERIFY(m->setDeviceProperty(level.key(), -18));
        QVERIFY(run(5000, [&] {
            return m_amp->object(kLevelWord)->values.value(0) == QByteArray::fromHex("FFEE");
        }));
        QCOMPARE(m->addSpeaker(id, 1, 1), 0);
        QVERIFY(m->setDeviceProperty(level.key(), -20));
        QVERIFY(run(5000, [&] {
            return m_amp->object(kLevelWord)->values.value(0) == QByteArray::fromHex("FFEC");
        }));
        m->stopPolling(true);
    }

    // A channel's speaker id written to the amplifier is the channel's speaker from then on:
    // the channel's next value goes out at once, before the amplifier reports its speaker.
    void writtenSpeakerCarriesTheChannelsWrites()
    {
        const DeviceUniqueId id = openWithAmp();
        QVERIFY(id != 0);
        const CDevicePropertyKey level(id, 1, QStringLiteral("Config_PotiLevel"));
        QCOMPARE(m->speakerId(id, 1), SpeakerId(0));
        QSignalSpy changed(m, &ARemoteModule::deviceSpeakerChanged);
        QVERIFY(m->setDeviceProperty(CDevicePropertyKey(id, 1, QStringLiteral("Config_SpeakerId")), 1));
        QCOMPARE(m->speakerId(id, 1), SpeakerId(1));
        QCOMPARE(m->speakerId(id, 2), SpeakerId(0));
        QCOMPARE(changed.size(), 1);
        QVERIFY(m->setDeviceProperty(level, -20));
        QVERIFY(run(5000, [&] {
            return m_amp->object(kLevelWord)->values.value(0) == QByteArray::fromHex("FFEC");
        }));
    }

    void framesAreLogged()
    {
        m->enableCanMessageLogging(true);
        QSignalSpy sent(m, &CCanRemote::canMessageSent);
        QVERIFY(openWithAmp() != 0);
        QVERIFY(!sent.isEmpty());
    }

    // Closing the last interface leaves the found device offline on 253, at once or in steps
    // of one device: the first step closes the interface, so that no frame finds the device
    // again, and the devices follow.
    void closingMovesDeviceOffline_data()
    {
        QTest::addColumn<bool>("stepped");
        QTest::newRow("at once") << false;
        QTest::newRow("in steps") << true;
    }
    void closingMovesDeviceOffline()
    {
        QFETCH(bool, stepped);
        const DeviceUniqueId id = openWithAmp();
        QVERIFY(id != 0);
        const CDeviceProperty level = prop(id, 1, QStringLiteral("Config_PotiLevel"));
        QVERIFY(m->monitorDeviceProperty(true, level));
        QStringList log;
        connect(m, &ARemoteModule::deviceSourceChanging, this,
                [&](quint16, const CDeviceInfo &info, DeviceSource source, bool &) {
                    log << QStringLiteral("changing %1 %2").arg(info.interfaceName).arg(source);
                });
        connect(m, &ARemoteModule::deviceSourceChanged, this,
                [&](quint16, const CDeviceInfo &info, DeviceSource old) {
                    log << QStringLiteral("changed %1 %2").arg(info.source).arg(old);
                });
        if (stepped) {
            QCOMPARE(m->closeInterfaceStep(QStringLiteral("loop1"), false, 1), 1);
            QVERIFY(!m->isInterfaceOpen(QStringLiteral("loop1")));
            QCOMPARE(log.size(), 2);
            QCOMPARE(m->closeInterfaceStep(QStringLiteral("loop1"), false, 1), 0);
        } else {
            QVERIFY(m->closeInterface(QStringLiteral("loop1"), false));
        }
        QCOMPARE(log.size(), 2);
        QVERIFY(log.at(0).startsWith(QStringLiteral("changing IFC_Virtual 1")));
        QVERIFY(log.at(1).startsWith(QStringLiteral("changed 1 ")));
        QCOMPARE(m->deviceAddress(id).ifcChannel(), quint8(253));
        CDeviceInfo info;
        QVERIFY(m->deviceInfo(id, info));
        QCOMPARE(info.interfaceName, QStringLiteral("IFC_Virtual"));
        QCOMPARE(info.source, DS_Offline);
        CMonitorPropertyInfo counts;
        QVERIFY(m->monitorDevicePropertyInfo(level, counts));
        QCOMPARE(counts.monitorCount, quint16(1));

        // Already offline: a second open and close only moves it.
        log.clear();
        QCOMPARE(m->openInterface(QStringLiteral("loop1"), nullptr), 0);
        QVERIFY(m->closeInterface(QStringLiteral("loop1"), false));
        QVERIFY(log.isEmpty());
    }

    // Opening zeroes the receive counts of the devices on its own channel only.
    void openingZeroesOwnReceiveCounts()
    {
        const DeviceUniqueId id = openWithAmp();
        QVERIFY(id != 0);
        QVERIFY(m->addInterface(loopInterface(QStringLiteral("loop2"), QStringLiteral("other"))));
        DeviceUniqueId offline = 0;
        CDeviceInfo info(QString(), quorvel::CoreLib::DeviceType::Holma);
        info.source = DS_Offline;
        QCOMPARE(m->addDevice(CRemId(3, 3), info, offline), 0);
        QVERIFY(m->monitorDeviceProperty(true, prop(id, 1, QStringLiteral("Config_Mute"))));
        QVERIFY(m->monitorDeviceProperty(true, prop(offline, 1, QStringLiteral("Config_Mute"))));
        QVERIFY(m->closeInterface(QStringLiteral("loop1"), false));
        CCanLib *lib = m->canLib();
        const auto muteObject = [&](DeviceUniqueId device) {
            Object::CObjectAddress address;
            m->iIsObjectFunction(device, QStringLiteral("Config_Mute"), address, 1, 1, 0);
            return lib->objectList().at(address.m_key);
        };
        // Both now on 253; move the first back to loop2's channel.
        const quint8 loop2 = quint8(lib->interfaceList().channel(QStringLiteral("loop2")));
        {
            CCanLib::CLocker lock(lib);
            const quint32 oldKey = lib->deviceList().addressKey(id);
            const quint32 newKey = CanDevice::CCanDeviceAddress(oldKey).withIfcChannel(loop2).key();
            QVERIFY(lib->deviceList().setAddress(id, newKey));
            lib->objectList().replaceDeviceAddress(oldKey, newKey);
        }
        m->updateDeviceKeyInPollReferenceList(CanDevice::CCanDeviceAddress(2, 7, 253),
                                              CanDevice::CCanDeviceAddress(2, 7, loop2));
        QVERIFY(muteObject(id) && muteObject(offline));
        muteObject(id)->m_rxCount = 4;
        muteObject(offline)->m_rxCount = 5;
        QCOMPARE(m->openInterface(QStringLiteral("loop2"), nullptr), 0);
        QCOMPARE(muteObject(id)->m_rxCount, 0);
        QCOMPARE(muteObject(offline)->m_rxCount, 5);
    }

    // A rename the interface list refuses (the interface is open) leaves the device's
    // interface name as it was.
    void refusedRenameKeepsDeviceInterfaceNames()
    {
        const DeviceUniqueId id = openWithAmp();
        QVERIFY(id != 0);
        QVERIFY(!m->setInterfaceName(QStringLiteral("loop1"), QStringLiteral("front")));
        CDeviceInfo info;
        QVERIFY(m->deviceInfo(id, info));
        QCOMPARE(info.interfaceName, QStringLiteral("loop1"));
        QVERIFY(m->closeInterface(QStringLiteral("loop1"), false));
        QVERIFY(m->setInterfaceName(QStringLiteral("loop1"), QStringLiteral("front")));
        QVERIFY(m->containsInterface(QStringLiteral("front")));
        QVERIFY(!m->containsInterface(QStringLiteral("loop1")));
    }

    // setMasterId(2) while master id 1 is in force hands nothing to the layer.
    void masterIdOnlyWhenChanged()
    {
        QVERIFY(m->addInterface(loopInterface(QStringLiteral("loop1"), QStringLiteral("bus"))));
        m->setMasterId(2);
        quorvel::Carnit::CCanInterfaceParams params;
        QVERIFY(m->canLib()->interfaceList().params(QStringLiteral("loop1"), params));
        QCOMPARE(int(params.masterId), 1);
        // A parameter set behind the module's back is not overwritten by the same master id.
        m->canLib()->interfaceList().setParams(QStringLiteral("loop1"), quorvel::Carnit::CCanInterfaceParams());
        m->setMasterId(2);
        QVERIFY(m->canLib()->interfaceList().params(QStringLiteral("loop1"), params));
        QCOMPARE(int(params.masterId), 0);
    }

    // objectReset on a model other than Holma: one reset frame per row ("60ffff", mask, the
    // value when the flag is on); user settings send the access level again ("50", level).
    void objectResetCommands()
    {
        m_amp->config().guid = 0xA70000A1;
        const DeviceUniqueId id = openWithAmp();
        QVERIFY(id != 0);
        QStringList resets;
        QStringList logins;
        connect(m, &CCanRemote::canMessageSent, this,
                [&](const quorvel::Carnit::CCanTxMessage &msg, quorvel::Carnit::IfcChannel) {
                    const QByteArray bytes(reinterpret_cast<const char *>(msg.data), msg.length);
                    if (bytes.startsWith('\x60'))
                        resets << QString::fromLatin1(bytes.toHex());
                    else if (bytes.startsWith('\x50'))
                        logins << QString::fromLatin1(bytes.toHex());
                });
        m->enableCanMessageLogging(true);
        const QList<QPair<int, QString>> rows {
            { ARemoteModule::ORT_UserSettings, "60ffff00" },
            { ARemoteModule::ORT_LogFile, "60ffff40" },
            { ARemoteModule::ORT_AmpPresets, "60ffff80" },
            { ARemoteModule::ORT_EventLog, "60ffff4001" },
            { ARemoteModule::ORT_Channel, "60ffff0103" },
            { 7, "60ffff0803" },
            { 8, "60ffff1003" },
            { ARemoteModule::ORT_TarvexData, "60ffff8003" },
            { ARemoteModule::ORT_IdSettings, "60ffff2001" },
            { 11, "60ffff2002" },
        };
        for (const auto &row : rows) {
            resets.clear();
            logins.clear();
            QVERIFY(m->objectReset(id, ARemoteModule::ObjectResetType(row.first), 3));
            const bool needsLogin = row.first == ARemoteModule::ORT_UserSettings;
            QVERIFY(run(5000, [&] { return !resets.isEmpty() && (!needsLogin || !logins.isEmpty()); }));
            QCOMPARE(resets, QStringList({ row.second }));
            if (needsLogin)
                QCOMPARE(logins.first(), QStringLiteral("5001"));
        }
    }

    // Zero blocks written by the streaming job: stream address, memory code ('E' 0x45 or
    // 'e' 0x65 in the write request) and data per model.
    void objectResetZeroBlocks_data()
    {
        QTest::addColumn<quint32>("guid");
        QTest::addColumn<int>("type");
        QTest::addColumn<quint32>("address");
        QTest::addColumn<QByteArray>("block");
        QTest::addColumn<QString>("request");
        QByteArray basic(256, '\0');
        basic[0] = 0x0A;
        basic[6] = 0x01;
        QTest::newRow("firmware, other model") << 0xA70000A1u << 0 << 0x3Au << QByteArray(16, '\0')
                                               << "505745";
        QTest::newRow("basic settings, other model") << 0xA70000A1u << 1 << 0x000u << basic
                                                     << "505745";
        QTest::newRow("firmware, Holma") << 0xA7000004u << 0 << 0x830u << QByteArray(1, '\0')
                                         << "505765";
        QTest::newRow("log file, Holma") << 0xA7000004u << 3 << 0x800u << QByteArray(256, '\0')
                                         << "505745";
    }
    void objectResetZeroBlocks()
    {
        QFETCH(quint32, guid);
        QFETCH(int, type);
        QFETCH(quint32, address);
        QFETCH(QByteArray, block);
        QFETCH(QString, request);
        m_amp->config().guid = guid;
        const DeviceUniqueId id = openWithAmp();
        QVERIFY(id != 0);
        QStringList requests;
        connect(m, &CCanRemote::canMessageSent, this,
                [&](const quorvel::Carnit::CCanTxMessage &msg, quorvel::Carnit::IfcChannel) {
                    const QByteArray bytes(reinterpret_cast<const char *>(msg.data), msg.length);
                    if (bytes.startsWith("\x50\x57"))
                        requests << QString::fromLatin1(bytes.toHex());
                });
        m->enableCanMessageLogging(true);
        QVERIFY(m->objectReset(id, ARemoteModule::ObjectResetType(type), 1));
        QVERIFY(run(10000, [&] { return m_amp->readFlash(address, block.size()) == block; }));
        QVERIFY(!requests.isEmpty());
        QCOMPARE(requests.first(), request);
    }

    // The reboot marks only its device in the subnet, then sends the boot command and the
    // access level by streaming.
    void rebootTagsItsSubnet()
    {
        SimulatedCanAmp::Config sameConfig;
        sameConfig.id = 9;
        sameConfig.random1 = 0x11;
        SimulatedCanAmp same(sameConfig);
        SimulatedCanAmp::Config otherConfig;
        otherConfig.deviceClass = 3;
        otherConfig.id = 5;
        otherConfig.random1 = 0x22;
        SimulatedCanAmp other(otherConfig);
        same.attach(QStringLiteral("bus"));
        other.attach(QStringLiteral("bus"));
        m_others << &same << &other;
        const DeviceUniqueId id = openWithAmp();
        QVERIFY(id != 0);
        QVERIFY(run(5000, [&] { return m->deviceCount() == 3; }));
        {
            CCanLib::CLocker lock(m->canLib());
            m->canLib()->deviceList().tag(0, true, 0, CanDevice::TagAll, false);
        }
        QVERIFY(run(3000, [&] { return same.tagged() && other.tagged(); }));
        QStringList commands;
        connect(m, &CCanRemote::canMessageSent, this,
                [&](const quorvel::Carnit::CCanTxMessage &msg, quorvel::Carnit::IfcChannel) {
                    const QByteArray bytes(reinterpret_cast<const char *>(msg.data), msg.length);
                    if (bytes.startsWith('\x50') && msg.length >= 2)
                        commands << QString::fromLatin1(bytes.toHex());
                });
        m->enableCanMessageLogging(true);
        QVERIFY(m->rebootDevice(id));
        QVERIFY(run(10000, [&] {
            return commands.contains(QStringLiteral("5042")) && commands.contains(QStringLiteral("504c01"));
        }));
        QVERIFY(commands.indexOf(QStringLiteral("5042")) < commands.indexOf(QStringLiteral("504c01")));
        QVERIFY(m_amp->tagged());
        QVERIFY(!same.tagged());
        QVERIFY(other.tagged());
    }

    // A device removed while the reboot waits gets no boot command.
    void rebootOfVanishedDevice()
    {
        const DeviceUniqueId id = openWithAmp();
        QVERIFY(id != 0);
        QTimer::singleShot(100, m, [&] { m->removeDevice(id); });
        QVERIFY(!m->rebootDevice(id));
    }

    void winkByRemId()
    {
        QVERIFY(!m->deviceWink(CRemId(2, 7), true, 5));
        QVERIFY(openWithAmp() != 0);
        QVERIFY(m->deviceWink(CRemId(2, 7), true, 5));
        QVERIFY(!m->deviceWink(CRemId(9, 7), true, 5));
    }
};

QTEST_GUILESS_MAIN(TestCanRemoteLoop)
#include "tst_canremote_loop.moc"
