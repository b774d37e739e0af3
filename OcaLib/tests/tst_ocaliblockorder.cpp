// Lock order under load: the main thread writes properties under the library mutex while
// five simulated amplifiers send live values that the OCA thread routes under the same mutex.
// A watchdog ends the run when either thread stalls for 2 s. Not a ThreadSanitizer suite: the
// queued calls into the connect thread pass through Qt's event queue, which the checker cannot
// see, so every hand-over is reported.

#include "COcaLib.h"
#include "CRecursiveMutex.h"
#include "OcaLibNode.h"
#include "SimProcess.h"

#include "CRemoteDriver.h"

#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace quorvel::RemLib::OcaLib;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

constexpr int Amps = 5;
constexpr int Channels = 4;
constexpr qint64 RunMs = 10000;
constexpr qint64 StallMs = 2000;

qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Fails the process when a thread's last sign of life is older than the stall limit.
class Watchdog
{
public:
    Watchdog()
        : m_thread([this] { watch(); })
    { }
    ~Watchdog()
    {
        m_stop = true;
        m_thread.join();
    }
    void mainAlive() { m_main = nowMs(); }
    void ocaAlive() { m_oca = nowMs(); }
    void watchOca(bool on)
    {
        ocaAlive();
        m_watchOca = on;
    }

private:
    void watch()
    {
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const qint64 now = nowMs();
            if (now - m_main > StallMs) {
                qFatal("main thread stalled for %lld ms", now - m_main.load());
            }
            if (m_watchOca && now - m_oca > StallMs) {
                qFatal("OCA thread stalled for %lld ms", now - m_oca.load());
            }
        }
    }

    std::atomic<qint64> m_main { nowMs() };
    std::atomic<qint64> m_oca { nowMs() };
    std::atomic<bool> m_watchOca { false };
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

} // namespace

class TestOcaLibLockOrder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writesUnderTheMutexWhileValuesArrive();

private:
    std::unique_ptr<CRemoteDriver> m_remote;
};

void TestOcaLibLockOrder::initTestCase()
{
    if (!QFileInfo::exists(SimProcess::ocaDevice())) {
        QSKIP("oca-test-device is not built");
    }
    QString why;
    m_remote = openShippingDriver(&why);
    if (!m_remote) {
        QSKIP(qPrintable(why));
    }
}

void TestOcaLibLockOrder::writesUnderTheMutexWhileValuesArrive()
{
    SimProcess amps(
        SimProcess::ocaDevice(),
        SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"), QStringLiteral("1.01"), Amps));
    const QVector<quint16> ports = amps.startPorts();
    QCOMPARE(ports.size(), Amps);

    OcaLibNode node(m_remote.get());
    COcaLib *lib = node.lib;
    QSignalSpy values(lib, &COcaLib::deviceValueChanged);
    int connected = 0;
    QObject::connect(lib, &COcaLib::deviceSourceChanged,
                     [&connected](DeviceUniqueId, OcaDeviceSource, OcaDeviceSource now) {
                         connected += now == OcaDeviceSourceConnected ? 1 : 0;
                     });

    QCOMPARE(node.open(), OcaIfcSuccess);
    for (int i = 0; i < Amps; ++i) {
        const std::string remId = "1." + std::to_string(i + 1);
        QVERIFY(node.report(
            makerService("Tovan", 0xA7000307, remId, std::to_string(1000001 + i), ports[i])));
    }
    QTRY_COMPARE_WITH_TIMEOUT(connected, Amps, 20000);

    Watchdog watchdog;
    QList<QPair<DeviceUniqueId, COcaObjectNumber>> gains;
    {
        COcaLibLock lock;
        for (DeviceUniqueId id : lib->deviceList().ids()) {
            for (int channel = 1; channel <= Channels; ++channel) {
                const COcaObjectNumber temperature =
                    node.objectOf(id, QStringLiteral("ChStatus_AmpTemperature"), channel);
                lib->deviceList().addProperty(id, temperature.value());
                QVERIFY(lib->deviceList().monitorDeviceProperty(id, true, temperature));
                for (const char *name : { "Config_PotiLevel", "Config_FreqGenLevel" }) {
                    const COcaObjectNumber gain = node.objectOf(id, QLatin1String(name), channel);
                    lib->deviceList().addProperty(id, gain.value());
                    QVERIFY(lib->deviceList().monitorDeviceProperty(id, true, gain));
                    gains.append({ id, gain });
                }
            }
        }
    }
    QVERIFY(gains.size() >= 40);
    QVERIFY(amps.commandOk("live all on 10"));
    const int before = values.size();
    watchdog.watchOca(true);
    QElapsedTimer clock;
    clock.start();
    int round = 0;
    qint64 lastValues = values.size();
    while (clock.elapsed() < RunMs) {
        watchdog.mainAlive();
        {
            COcaLibLock lock;
            for (int i = 0; i < 50; ++i) {
                const auto &target = gains[(round * 50 + i) % gains.size()];
                lib->deviceList().setPropertyValue(target.first, target.second,
                                                   -double((round + i) % 40));
            }
        }
        ++round;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The OCA thread's sign of life: routed values keep arriving.
        if (values.size() > lastValues) {
            lastValues = values.size();
            watchdog.ocaAlive();
        }
    }
    watchdog.watchOca(false);
    amps.commandOk("live all off");
    QVERIFY2(values.size() - before > 100, qPrintable(QString::number(values.size() - before)));
    QVERIFY(round > 10);
    lib->interfaceList().close(QStringLiteral("OCA"), OcaCloseAll);
    QCOMPARE(lib->startCount(), 0u);
}

QTEST_GUILESS_MAIN(TestOcaLibLockOrder)
#include "tst_ocaliblockorder.moc"
