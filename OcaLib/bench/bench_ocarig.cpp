// The library instance against rigs of simulated amplifiers found through the scripted
// browser: time from opening "OCA" to all connected, to the first full read (every object of
// every amplifier read once with requestValue), per-property latency (request to value,
// p50/p99), and notifications with every live value moving every 10 ms (arrivals at the
// handlers and deviceValueChanged per second, coalescing ratio). Not pass/fail.
// Usage: oca-rig [amplifier counts...]   (default 1 10 50); run inside a network namespace.

#include "COcaLib.h"
#include "CRecursiveMutex.h"
#include "OcaLibNode.h"
#include "SimProcess.h"
#include "proxy/OcaValueEmitters.h"

#include "CRemoteDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace quorvel::RemLib::OcaLib;
using quorvel::RemLib::OcaLib::Proxy::COcaDoubleValueEmitter;
using quorvel::RemLib::RemoteDriver::CRemoteDriver;

namespace {

constexpr quint32 TovanGuid = 0xA7000307;

double percentile(std::vector<double> values, double p)
{
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, std::size_t(p * double(values.size())))];
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// The object numbers of amplifier 1 as the simulator lists them (EQ band objects aside:
// their values are read by their own numbers).
QVector<quint32> listedObjects(SimProcess &amps)
{
    QVector<quint32> onos;
    for (const QString &line : amps.command(QStringLiteral("list 1"))) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.size() >= 6 && words[0] == "1" && words[1].startsWith("0x") &&
            words[2] != "EqBand") {
            onos.append(words[1].toUInt(nullptr, 16));
        }
    }
    return onos;
}

void runRig(CRemoteDriver *remote, int count, bool unreachable)
{
    SimProcess amps(
        SimProcess::ocaDevice(),
        SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"), QStringLiteral("1.01"), count));
    const QVector<quint16> ports = amps.startPorts(10000 + 300 * count);
    if (ports.size() != count) {
        std::printf("rig %d: the simulated amplifiers did not start\n", count);
        return;
    }
    OcaLibNode node(remote);
    COcaLib *lib = node.lib;
    QSet<DeviceUniqueId> connected;
    QObject::connect(lib, &COcaLib::deviceSourceChanged,
                     [&connected](DeviceUniqueId id, OcaDeviceSource, OcaDeviceSource now) {
                         if (now == OcaDeviceSourceConnected) {
                             connected.insert(id);
                         }
                     });
    QHash<quint64, qint64> requested;
    std::vector<double> latencies;
    qint64 changes = 0;
    QElapsedTimer clock;
    QObject::connect(lib, &COcaLib::deviceValueChanged,
                     [&](DeviceUniqueId id, CMonitorPropertyData, uint ono, QVariant) {
                         ++changes;
                         const auto it = requested.find((quint64(id) << 32) | ono);
                         if (it != requested.end()) {
                             latencies.push_back(double(clock.nsecsElapsed() - it.value()) / 1e6);
                             requested.erase(it);
                         }
                     });

    clock.start();
    node.open();
    if (unreachable) {
        // One more amplifier announced at a port nobody listens on.
        node.report(makerService("Tovan", TovanGuid, "2.1", "1999999", 1));
    }
    for (int i = 0; i < count; ++i) {
        node.report(makerService("Tovan", TovanGuid, "1." + std::to_string(i + 1),
                                 std::to_string(1000001 + i), ports[i]));
    }
    const bool allConnected = waitFor([&] { return connected.size() == count; }, 60000);
    const double connectMs = double(clock.nsecsElapsed()) / 1e6;

    // The first full read.
    const QVector<quint32> onos = listedObjects(amps);
    const qint64 readStart = clock.nsecsElapsed();
    int sent = 0;
    {
        COcaLibLock lock;
        for (DeviceUniqueId id : lib->m_deviceList.ids()) {
            for (quint32 ono : onos) {
                lib->m_deviceList.addProperty(id, ono);
                requested.insert((quint64(id) << 32) | ono, clock.nsecsElapsed());
                if (lib->m_deviceList.requestValue(id, COcaObjectNumber(ono))) {
                    ++sent;
                } else {
                    requested.remove((quint64(id) << 32) | ono);
                }
            }
        }
    }
    const int expected = sent;
    waitFor([&] { return int(latencies.size()) >= expected; }, 120000);
    const double readMs = double(clock.nsecsElapsed() - readStart) / 1e6;
    std::printf(
        "rig %2d%s: connected %s in %.0f ms; full read of %d values (%d answered) in %.0f ms; "
        "latency p50 %.2f ms, p99 %.2f ms\n",
        count, unreachable ? " (+1 unreachable)" : "", allConnected ? "all" : "NOT all", connectMs,
        expected, int(latencies.size()), readMs, percentile(latencies, 0.5),
        percentile(latencies, 0.99));

    // Live values: every moving value of every amplifier monitored, moving every 10 ms.
    {
        COcaLibLock lock;
        for (DeviceUniqueId id : lib->m_deviceList.ids()) {
            for (quint32 ono : onos) {
                lib->m_deviceList.monitorDeviceProperty(id, true, COcaObjectNumber(ono));
            }
        }
    }
    std::atomic<qint64> arrivals { 0 };
    for (quint32 handler :
         { quint32(COcaLib::TemperatureSensorHandler), quint32(COcaLib::AudioLevelSensorHandler),
           quint32(COcaLib::BooleanSensorHandler), quint32(COcaLib::Float32SensorHandler) }) {
        if (auto *emitter = qobject_cast<COcaDoubleValueEmitter *>(lib->eventHandler(handler))) {
            QObject::connect(
                emitter, &COcaDoubleValueEmitter::valueChanged, emitter,
                [&arrivals](OcaLibSessionId, quint32, double) { ++arrivals; },
                Qt::DirectConnection);
        }
    }
    waitFor([] { return false; }, 1000);
    const qint64 arrivalsBefore = arrivals;
    amps.commandOk(QStringLiteral("live all on 10"));
    const qint64 before = changes;
    const qint64 liveStart = clock.nsecsElapsed();
    waitFor([] { return false; }, 3000);
    const double seconds = double(clock.nsecsElapsed() - liveStart) / 1e9;
    amps.commandOk(QStringLiteral("live all off"));
    const double emitted = double(changes - before);
    const double arrived = double(arrivals - arrivalsBefore);
    std::printf("rig %2d%s: live all on 10: sensor notifications at the handlers %.0f per second, "
                "deviceValueChanged %.0f per second, coalescing %.2f\n",
                count, unreachable ? " (+1 unreachable)" : "", arrived / seconds, emitted / seconds,
                emitted > 0 ? arrived / emitted : 0.0);

    node.close(OcaCloseAll);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    QString why;
    const std::unique_ptr<CRemoteDriver> remote = openShippingDriver(&why);
    if (!remote) {
        std::printf("%s\n", qPrintable(why));
        return 1;
    }
    QList<int> counts;
    for (int i = 1; i < argc; ++i) {
        counts.append(QString::fromLocal8Bit(argv[i]).toInt());
    }
    if (counts.isEmpty()) {
        counts = { 1, 10, 50 };
    }
    for (int count : counts) {
        runRig(remote.get(), count, false);
    }
    if (counts.contains(50)) {
        runRig(remote.get(), 50, true);
    }
    return 0;
}
