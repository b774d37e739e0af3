// The library object through its public constructor with both networks at once: a simulated
// CAN amplifier (class 2, id 7) on the bus of the loopback plug-in in the program's plug-in
// folder, and a simulated OCA amplifier on loopback found through the layer's scripted
// browser, both with the shipping driver database.
#include "ARemLib.h"
#include "OcaLib/COcaRemote.h"

#include "COcaLib.h"
#include "HavrelFixture.h"
#include "ScriptedServiceBrowser.h"
#include "SimProcess.h"
#include "SimulatedCanAmp.h"
#include "VirtualCanBus.h"
#include "VirtualClock.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;
using quorvel::Testing::SimulatedCanAmp;
using quorvel::Testing::VirtualCanBus;
using quorvel::Testing::VirtualClock;

namespace {
constexpr quint32 kTovan = 0xA7000307;
const QString kLevel = QStringLiteral("Config_PotiLevel");
// Config_PotiLevel (0x203) on channel 1; the amplifier holds -12 tenths of a decibel.
constexpr quint16 kLevelWord = 0x203 | (1 << 13);

struct AppLib : ARemLib
{
    AppLib()
        : ARemLib(nullptr)
    {
    }
};

// Takes overallRemIdConflicts as the application's device manager does: queued, and it owns
// the vector.
class ConflictReceiver : public QObject
{
    Q_OBJECT
public:
    QList<QVector<quint32>> received;

public slots:
    void take(QVector<quint32> *remIds)
    {
        received.append(*remIds);
        delete remIds;
    }
};
} // namespace

class TestARemLibNetworks : public QObject
{
    Q_OBJECT

    std::unique_ptr<VirtualClock> m_clock;
    std::unique_ptr<SimulatedCanAmp> m_can;
    std::unique_ptr<SimProcess> m_oca;
    quint16 m_ocaPort = 0;
    ScriptedBrowserFactory m_factory;
    std::unique_ptr<AppLib> m_lib;

    // Virtual CAN time and real time together; false when done() did not hold within 30 s.
    bool run(const std::function<bool()> &done)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 30000) {
            if (HavrelFixture::runVirtual(*m_clock, { m_can.get() }, 100, done))
                return true;
        }
        return false;
    }

    // Starts the OCA amplifier under remId and the library with both interfaces open.
    bool startBoth(const QString &remId)
    {
        m_oca = std::make_unique<SimProcess>(
            SimProcess::ocaDevice(), SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"), remId));
        const QVector<quint16> ports = m_oca->startPorts();
        if (ports.size() != 1)
            return false;
        m_ocaPort = ports[0];
        ScriptedServiceBrowser::clear();
        COcaLib::testHooks() = COcaLib::TestHooks();
        COcaLib::testHooks().ocp1Factory = &m_factory;
        m_lib = std::make_unique<AppLib>();

        AppLib &lib = *m_lib;
        CRemoteInterface oca;
        oca.name = QStringLiteral("OCA");
        oca.type = QStringLiteral("OCA");
        if (!lib.addInterface(HavrelFixture::loopInterface(QStringLiteral("loop1"),
                                                           QStringLiteral("bus")))
            || !lib.addInterface(oca))
            return false;
        if (!run([&] {
                return lib.containsInterface(QStringLiteral("loop1"))
                    && lib.containsInterface(QStringLiteral("OCA"));
            }))
            return false;
        lib.setDeviceAutoScanning(true);
        return lib.openInterface(QStringLiteral("loop1"), nullptr) == 0
            && lib.openInterface(QStringLiteral("OCA"), nullptr) == 0;
    }

    bool announceOca(const std::string &remId)
    {
        return run([] { return ScriptedServiceBrowser::current() != nullptr; })
            && ScriptedServiceBrowser::current()->report(
                makerService("Tovan", kTovan, remId, "1000001", m_ocaPort));
    }

private slots:
    void initTestCase()
    {
        const QString missing = SimProcess::missingOcaDevice();
        if (!missing.isEmpty())
            QSKIP(qPrintable(missing));
        QStandardPaths::setTestModeEnabled(true);
    }
    void init()
    {
        m_clock = std::make_unique<VirtualClock>(8 * 3600 * 1000);
        m_clock->driveVirtualCanBus();
        m_can = std::make_unique<SimulatedCanAmp>();
        m_can->setObject(kLevelWord, { 1, 2, { QByteArray::fromHex("FFF4") }, 0 });
        m_can->attach(QStringLiteral("bus"));
    }
    void cleanup()
    {
        // The stack stops before the amplifiers go.
        m_lib.reset();
        QVERIFY(COcaLib::instance() == nullptr);
        COcaLib::testHooks() = COcaLib::TestHooks();
        if (m_oca)
            m_oca->stop();
        m_oca.reset();
        m_can.reset();
        VirtualCanBus::resetAll();
        m_clock.reset();
    }

    // Both amplifiers are found with system-wide ids, and a property monitored and polled on
    // each arrives under its device's id.
    void bothAmplifiersThroughTheLibrary()
    {
        QVERIFY(startBoth(QStringLiteral("1.01")));
        AppLib &lib = *m_lib;
        QMap<quint16, DeviceUniqueId> ids; // by RemId
        QMap<DeviceUniqueId, QString> interfaces;
        connect(&lib, &ARemoteModule::deviceAdded, this, [&](quint16 id, CDeviceInfo info) {
            ids.insert(info.remId.id(), id);
            interfaces.insert(id, info.interfaceName);
        });
        QVERIFY(announceOca("1.1"));
        const quint16 canRemId = CRemId(2, 7).id();
        const quint16 ocaRemId = CRemId(1, 1).id();
        QVERIFY(run([&] { return ids.contains(canRemId) && ids.contains(ocaRemId); }));
        const DeviceUniqueId canId = ids.value(canRemId);
        const DeviceUniqueId ocaId = ids.value(ocaRemId);
        QVERIFY(canId != 0 && ocaId != 0 && canId != ocaId);
        QCOMPARE(interfaces.value(canId), QStringLiteral("loop1"));
        QVERIFY(lib.translateDeviceId(canId) != 0);
        QVERIFY(lib.translateDeviceId(ocaId) != 0);

        QSignalSpy values(&lib, &ARemoteModule::devicePropertyChanged);
        for (const DeviceUniqueId id : { canId, ocaId }) {
            const CDeviceProperty level = HavrelFixture::prop(id, 1, kLevel);
            QVERIFY(lib.monitorDeviceProperty(true, level));
            QVERIFY(lib.setDevicePropertyPolling(ARemoteModule::PM_Cyclic, level));
        }
        QVERIFY(lib.startPolling() >= 1);
        double canValue = 1;
        double ocaValue = 1;
        int round = 0;
        QVERIFY2(run([&] {
            if (++round % 1000 == 1)
                m_oca->send(QStringLiteral("set 1 Config_PotiLevel 1 0 %1").arg(-20 - round / 1000 % 2));
            for (const QList<QVariant> &args : qAsConst(values)) {
                const auto p = args.at(0).value<CDeviceProperty>();
                if (p.uniquePropertyName() != kLevel)
                    continue;
                if (p.deviceId() == canId)
                    canValue = p.value().toDouble();
                else if (p.deviceId() == ocaId && p.value().toDouble() <= -20.0)
                    ocaValue = p.value().toDouble();
            }
            return canValue != 1 && ocaValue != 1;
        }), qPrintable(QStringLiteral("CAN %1, OCA %2 after %3 rounds, %4 reports")
                           .arg(canValue).arg(ocaValue).arg(round).arg(values.size())));
        QCOMPARE(canValue, -1.2);
        QVERIFY(ocaValue <= -20.0);
        lib.stopPolling(true);
    }

    // With both amplifiers on one RemId, the queued receiver gets one entry (RemId << 16 | 2)
    // and deletes the vector; the amplifier found second leaves its module.
    void sharedRemIdReachesTheQueuedReceiver()
    {
        QVERIFY(startBoth(QStringLiteral("2.07")));
        AppLib &lib = *m_lib;
        ConflictReceiver receiver;
        connect(&lib, &ARemLib::overallRemIdConflicts, &receiver, &ConflictReceiver::take,
                Qt::QueuedConnection);
        QSignalSpy conflicts(&lib, &ARemoteModule::deviceConflict);
        QSignalSpy added(&lib, &ARemoteModule::deviceAdded);
        QVERIFY(run([&] { return added.size() == 1; }));
        QVERIFY(announceOca("2.7"));
        QVERIFY(run([&] { return !receiver.received.isEmpty(); }));

        const quint32 expected = (quint32(CRemId(2, 7).id()) << 16) | 2;
        QCOMPARE(receiver.received.first(), QVector<quint32> { expected });
        QCOMPARE(added.size(), 1);
        // Another type on that RemId: reported as a conflict of types as well.
        QVERIFY(!conflicts.isEmpty());
        QCOMPARE(conflicts.at(0).at(0).value<CRemId>(), CRemId(2, 7));

        // Reports still queued are delivered before the receiver goes: each vector is deleted.
        m_lib.reset();
        QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
    }
};

QTEST_GUILESS_MAIN(TestARemLibNetworks)
#include "tst_aremlib_networks.moc"
