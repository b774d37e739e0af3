// The library object end to end: a simulated CAN amplifier (class 2, id 7) on the bus of the
// loopback plug-in, through the public constructor (the plug-in in the program's plug-in
// folder) and behind a library whose other module holds the amplifier offline.
#include "RemLibFixture.h"

#include "ARemLib.h"
#include "CanLib/CCanRemote.h"
#include "SimulatedCanAmp.h"
#include "VirtualCanBus.h"
#include "VirtualClock.h"

#include <QSignalSpy>
#include <QtTest>

#include <chrono>
#include <functional>
#include <thread>

using namespace quorvel::RemLib;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using quorvel::Testing::SimulatedCanAmp;
using quorvel::Testing::VirtualCanBus;
using quorvel::Testing::VirtualClock;

namespace {
using HavrelFixture::loopInterface;
// Config_PotiLevel (601) on channel 1.
constexpr quint16 kLevelWord = 601 | (1 << 13);

struct AppLib : ARemLib
{
    AppLib()
        : ARemLib(nullptr)
    {
    }
    using ARemLib::m_interfaces;
    using ARemLib::m_moduleDeviceManager;
    using ARemLib::m_remoteModules;
};

} // namespace

class TestARemLibE2e : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualClock> m_clock;
    std::unique_ptr<HavrelFixture::Driver> m_fixture;
    std::unique_ptr<SimulatedCanAmp> m_amp;
    std::unique_ptr<ARemLib> m_lib;

    // Virtual and real time together, 1 virtual ms a step; stops when done() holds.
    bool run(int steps, const std::function<bool()> &done)
    {
        return HavrelFixture::runVirtual(*m_clock, { m_amp.get() }, steps, done);
    }

private slots:
    void init()
    {
        m_clock = std::make_unique<VirtualClock>(8 * 3600 * 1000);
        m_clock->driveVirtualCanBus();
        // The database beside the program, and a driver for the modules made by a test.
        m_fixture = std::make_unique<HavrelFixture::Driver>();
        QVERIFY(m_fixture->ok);

        m_amp = std::make_unique<SimulatedCanAmp>();
        m_amp->setObject(kLevelWord, { 1, 2, { QByteArray::fromHex("FFF4") }, 0 });
        m_amp->attach(QStringLiteral("bus"));
    }
    void cleanup()
    {
        m_lib.reset();
        m_amp.reset();
        m_fixture.reset();
        VirtualCanBus::resetAll();
        m_clock.reset();
    }

    void canAmplifierThroughTheLibrary()
    {
        m_lib = std::make_unique<AppLib>();
        ARemLib &lib = *m_lib;
        QSignalSpy interfaces(&lib, &ARemoteModule::interfaceAdded);
        QSignalSpy added(&lib, &ARemoteModule::deviceAdded);
        QVERIFY(lib.addInterface(loopInterface(QStringLiteral("loop1"), QStringLiteral("bus"))));
        QVERIFY(run(1000, [&] { return lib.containsInterface(QStringLiteral("loop1")); }));
        QCOMPARE(interfaces.size(), 1);

        // An offline device first, so the found one's system-wide id differs from its local id.
        CDeviceInfo offline(QStringLiteral("spare"), quorvel::CoreLib::DeviceType::Holma);
        offline.source = DS_Offline;
        DeviceUniqueId spare = 0;
        QCOMPARE(lib.addDevice(CRemId(3, 3), offline, spare), 0);
        QCOMPARE(spare, DeviceUniqueId(1));

        lib.setDeviceAutoScanning(true);
        QCOMPARE(lib.openInterface(QStringLiteral("loop1"), nullptr), 0);
        QVERIFY(lib.isInterfaceOpen(QStringLiteral("loop1")));
        DeviceUniqueId id = 0;
        QVERIFY(run(5000, [&] {
            for (const auto &args : qAsConst(added)) {
                if (args.at(1).value<CDeviceInfo>().remId == CRemId(2, 7))
                    id = args.at(0).value<quint16>();
            }
            return id != 0;
        }));
        QCOMPARE(id, DeviceUniqueId(2));
        QVERIFY(lib.containsDevice(CRemId(2, 7)));
        CDeviceInfo info;
        QVERIFY(lib.deviceInfo(id, info));
        QCOMPARE(info.interfaceName, QStringLiteral("loop1"));

        // Monitored and polled: the value arrives under the system-wide id.
        const CDeviceProperty level = HavrelFixture::prop(id, 1, QStringLiteral("Config_PotiLevel"));
        QSignalSpy values(&lib, &ARemoteModule::devicePropertyChanged);
        QVERIFY(lib.monitorDeviceProperty(true, level));
        QVERIFY(lib.setDevicePropertyPolling(ARemoteModule::PM_Cyclic, level));
        QCOMPARE(lib.startPolling(), 1);
        QVERIFY(run(5000, [&] { return !values.isEmpty(); }));
        const auto received = values.at(0).at(0).value<CDeviceProperty>();
        QCOMPARE(received.deviceId(), id);
        QCOMPARE(received.value().toInt(), -12);
        ARemoteModule::PropertyInfoList refs;
        QVERIFY(lib.enumMonitorDevicePropertyInfo(refs));
        QCOMPARE(refs.size(), 1);
        QCOMPARE(refs.at(0).first.deviceId(), id);
        QCOMPARE(lib.stopPolling(true), 0);

        QVERIFY(lib.closeInterface(QStringLiteral("loop1"), false));
        QVERIFY(!lib.isInterfaceOpen(QStringLiteral("loop1")));
    }

    // The amplifier is held offline by the other module, monitored and polled there; when the
    // CAN module finds it, it keeps its id and its references, and its values arrive.
    void foundOnCanAfterOfflineElsewhere()
    {
        auto *can = new CanLib::CCanRemote(m_fixture->driver.get(),
                                           HavrelFixture::loopPluginFolder());
        auto *other = new DeviceFake(QStringLiteral("FakeOca"), 50, CRemId(0, 1), CRemId(99, 63));
        m_lib = std::make_unique<TestRemLib>(QList<ARemoteModule *> { can, other });
        ARemLib &lib = *m_lib;

        CDeviceInfo offline(QStringLiteral("amp"), quorvel::CoreLib::DeviceType::Holma);
        DeviceUniqueId id = 0;
        QCOMPARE(lib.addDevice(CRemId(2, 7), offline, id, QStringLiteral("FakeOca")), 0);
        other->hold(50, QStringLiteral("Config_PotiLevel"), 1, 1);

        QSignalSpy added(&lib, &ARemoteModule::deviceAdded);
        QSignalSpy interface(&lib, &ARemoteModule::deviceInterfaceChanged);
        QSignalSpy values(&lib, &ARemoteModule::devicePropertyChanged);
        QVERIFY(lib.addInterface(loopInterface(QStringLiteral("loop1"), QStringLiteral("bus"))));
        lib.setDeviceAutoScanning(true);
        QCOMPARE(lib.openInterface(QStringLiteral("loop1"), nullptr), 0);
        QCOMPARE(lib.startPolling(), 1);
        QVERIFY(run(5000, [&] { return !values.isEmpty(); }));

        QCOMPARE(added.size(), 0);
        QCOMPARE(interface.size(), 1);
        QCOMPARE(interface.at(0).at(0).value<quint16>(), id);
        QCOMPARE(interface.at(0).at(1).toString(), QStringLiteral("loop1"));
        QVERIFY(other->devices.isEmpty());
        QVERIFY(lib.translateDeviceId(id) != 0);
        QCOMPARE(can->deviceCount(), 1);
        const auto received = values.at(0).at(0).value<CDeviceProperty>();
        QCOMPARE(received.deviceId(), id);
        QCOMPARE(received.value().toInt(), -12);
        CMonitorPropertyInfo counts;
        QVERIFY(lib.monitorDevicePropertyInfo(
            HavrelFixture::prop(id, 1, QStringLiteral("Config_PotiLevel")), counts));
        QCOMPARE(counts.monitorCount, quint16(1));
        QCOMPARE(counts.pollingCount, quint16(1));
        lib.stopPolling(true);
    }
};

QTEST_GUILESS_MAIN(TestARemLibE2e)
#include "tst_aremlib_e2e.moc"
