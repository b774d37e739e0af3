// Fader moves on the property road against rigs of simulated amplifiers, online through the
// application's own remote library: OCA amplifiers of oca-test-device found by DNS-SD, CAN
// amplifiers of can-amp-sim behind its Ethernet box at the namespace's veth address. Each
// amplifier has "Config_PotiLevel" of channel 1 monitored. Per rig and phase:
// - road: `setProperty` timed to its return (local store and echo) and to the amplifier's own
//   change report processed into the project record, 2,000 moves round-robin;
// - remote library: the same moves through `setDeviceProperty` of the remote library alone,
//   timed to the same report;
// - burst: every fader moved at 30 Hz for 10 s through the road: writes completed, last
//   values reached, main-thread busy share (its CPU time over the wall time).
// Printed: p50, p99, max and the road's ratio to the remote library. Not pass/fail. On the CAN
// rig each write asks for a forced report (the layer reports polled values only on change).
// Usage (inside scripts/in-dnssd-ns.sh): tesk-device-road-bench [--oca N] [--can N]
//        [--moves N] [--burst-seconds S]      (defaults 100, 100, 2000, 10)
#include "ControllerFixture.h"
#include "DeviceRoadSupport.h"
#include "Controller/CDeviceManager.h"
#include "Controller/CRemLib.h"
#include "Controller/P7742Globals.h"
#include "DataModel/device.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/interface.h"
#include "DataModel/userPreferences.h"
#include "CDeviceProperty.h"
#include "SimProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <time.h>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

const QString kBoxAddress = QStringLiteral("192.0.2.2");
const QString kLevel = QStringLiteral("Config_PotiLevel");

struct Stats
{
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

Stats statsOf(std::vector<double> values)
{
    Stats s;
    if (values.empty())
        return s;
    std::sort(values.begin(), values.end());
    s.p50 = values[values.size() / 2];
    s.p99 = values[std::min(values.size() - 1, std::size_t(0.99 * double(values.size())))];
    s.max = values.back();
    return s;
}

bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

double threadCpuMs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The values the remote library reported last, by key text, after the controller took them.
class Reports : public QObject
{
public:
    explicit Reports(AController *c)
    {
        connect(c->remLib(), &quorvel::RemLib::ARemoteModule::devicePropertyChanged, this,
                [this](const CDeviceProperty &p) {
                    if (qEnvironmentVariableIsSet("TESK_BENCH_TRACE"))
                        std::fprintf(stderr, "report %s %s\n", qPrintable(p.key().toString()),
                                     qPrintable(p.value().toString()));
                    if (p.uniquePropertyName() == kLevel)
                        last.insert(p.key().toString(), p.value().toDouble());
                });
    }
    QHash<QString, double> last;
};

void printRow(const char *rig, const char *phase, const Stats &s, const Stats *bare)
{
    std::printf("%-4s %-28s p50 %8.3f ms  p99 %8.3f ms  max %8.3f ms", rig, phase, s.p50, s.p99, s.max);
    if (bare != nullptr && bare->p50 > 0 && bare->p99 > 0)
        std::printf("  x%.2f / x%.2f of the remote library", s.p50 / bare->p50, s.p99 / bare->p99);
    std::printf("\n");
    std::fflush(stdout);
}

// The moves of one rig: the keys of its faders.
void runMoves(const char *rig, AController *c, const QList<CDevicePropertyKey> &faders, int moves, int burstSeconds)
{
    Reports reports(c);
    // The CAN layer keeps a written value as its own and reports a polled one only when it
    // differs: the amplifier's answer to a write is asked for by a forced report.
    const bool forced = qstrcmp(rig, "CAN") == 0;
    const auto askReport = [c, forced](const CDevicePropertyKey &key) {
        if (!forced)
            return;
        CDeviceProperty property;
        property.setKey(key);
        c->remLib()->forceDevicePropertyChanged(property);
    };
    // Values alternate between two levels per fader, so each move is a change.
    QHash<QString, int> step;
    const auto nextValue = [&step](const CDevicePropertyKey &key) {
        const int n = ++step[key.toString()];
        return -20.0 + double(n % 40) * 0.5;
    };
    const auto reached = [&reports](const CDevicePropertyKey &key, double value) {
        const auto found = reports.last.constFind(key.toString());
        return found != reports.last.constEnd() && qFuzzyCompare(found.value() + 100.0, value + 100.0);
    };

    std::vector<double> returned;
    std::vector<double> reportedRoad;
    std::vector<double> reportedBare;
    int lost = 0;
    for (int phase = 0; phase < 2; ++phase) {
        for (int i = 0; i < moves; ++i) {
            const CDevicePropertyKey &key = faders.at(i % faders.size());
            const double value = nextValue(key);
            QElapsedTimer t;
            t.start();
            if (phase == 0) {
                c->setProperty(key, value);
                returned.push_back(double(t.nsecsElapsed()) / 1e6);
            } else {
                const bool sent = c->remLib()->setDeviceProperty(key, value);
                if (qEnvironmentVariableIsSet("TESK_BENCH_TRACE"))
                    std::fprintf(stderr, "set %s %g: %d\n", qPrintable(key.toString()), value, int(sent));
            }
            askReport(key);
            if (!waitFor([&] { return reached(key, value); }, 2000)) {
                // A rig that answers none of its first moves would only wait out the rest.
                if (++lost >= 20 && reportedRoad.empty() && reportedBare.empty())
                    break;
                continue;
            }
            (phase == 0 ? reportedRoad : reportedBare).push_back(double(t.nsecsElapsed()) / 1e6);
        }
    }
    const Stats bare = statsOf(reportedBare);
    printRow(rig, "road: setProperty returned", statsOf(returned), nullptr);
    printRow(rig, "road: report in the project", statsOf(reportedRoad), &bare);
    printRow(rig, "remote library: report", bare, nullptr);
    if (lost > 0)
        std::printf("%-4s %d moves without a report within 2 s (of %d; a phase stops after 20 when none came)\n",
                    rig, lost, 2 * moves);

    // The burst: every fader at 30 Hz.
    QHash<QString, double> lastWritten;
    int writes = 0;
    int completed = 0;
    const double cpuBefore = threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    qint64 nextTick = 0;
    while (wall.elapsed() < qint64(burstSeconds) * 1000) {
        if (wall.elapsed() >= nextTick) {
            for (const CDevicePropertyKey &key : faders) {
                const double value = nextValue(key);
                ++writes;
                completed += c->setProperty(key, value) ? 1 : 0;
                lastWritten.insert(key.toString(), value);
            }
            nextTick += 33;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
    }
    const double busy = (threadCpuMs() - cpuBefore) / double(wall.elapsed());
    QElapsedTimer settle;
    settle.start();
    for (const CDevicePropertyKey &key : faders)
        askReport(key);
    const auto lastReached = [&] {
        int n = 0;
        for (const CDevicePropertyKey &key : faders)
            n += reached(key, lastWritten.value(key.toString())) ? 1 : 0;
        return n;
    };
    waitFor([&] { return lastReached() == faders.size(); }, 10000);
    std::printf("%-4s burst %d faders at 30 Hz for %d s: %d writes, %d completed, last values reached %d of %d "
                "(%lld ms after), main thread busy %.0f%%\n",
                rig, int(faders.size()), burstSeconds, writes, completed, lastReached(), int(faders.size()),
                settle.elapsed(), busy * 100.0);
    std::fflush(stdout);
}

// The connected devices of a model (its GUID's low byte).
QList<quint16> connectedDevices(AController *c, quint8 modelByte)
{
    QStringList ids;
    c->listValueRecordIdentifiers(DG_Device, ids);
    QList<quint16> found;
    for (const QString &text : qAsConst(ids)) {
        CDeviceRecord record(CDeviceRecord::M_Guid | CDeviceRecord::M_Status);
        record.setUniqueId(text.toUShort());
        if (c->getRecord(&record) && record.isConnected() && (quint32(record.guid()) & 0xFFu) == modelByte)
            found.append(text.toUShort());
    }
    return found;
}

// The rig's devices online with their faders monitored; empty when they did not come.
QList<CDevicePropertyKey> bringOnline(AController *c, quint8 modelByte, int count, const QString &interfaceName)
{
    const QString wantedName = interfaceName;
    QString id;
    c->onScanInterfaces();
    waitFor(
        [&] {
            id = interfaceRecord(c, [&wantedName](const CInterfaceRecord::Info &info) {
                return wantedName == QLatin1String("OCA")
                    ? (info.name == wantedName || info.type == wantedName)
                    : info.portId.startsWith(QLatin1String("IP=") + wantedName);
            });
            return !id.isEmpty();
        },
        30000);
    if (id.isEmpty())
        return {};
    c->onRequestInterfaceOpenChange(id, true);
    waitFor([&] { return c->checkForValidInterface() == 0; }, 10000);
    if (appOnlineMode != AOOM_Online)
        c->onRequestAppOnlineModeChange(AOOM_Online);
    QElapsedTimer found;
    found.start();
    waitFor([&] { return connectedDevices(c, modelByte).size() >= count; }, 180000);
    QList<CDevicePropertyKey> faders;
    for (const quint16 device : connectedDevices(c, modelByte)) {
        faders.append(CDevicePropertyKey(device, 1, kLevel));
        c->addToMonitoring(faders.last(), 2);
    }
    std::printf("%d of %d amplifiers connected in %lld ms\n", int(faders.size()), count, found.elapsed());
    std::fflush(stdout);
    // Let the first reads land.
    waitFor([] { return false; }, 2000);
    return faders;
}

int argument(const QStringList &args, const QString &name, int fallback)
{
    const int at = args.indexOf(name);
    return at >= 0 && at + 1 < args.size() ? args.at(at + 1).toInt() : fallback;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    ControllerFixture::usePrivateHome();
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int ocaCount = argument(args, QStringLiteral("--oca"), 100);
    const int canCount = argument(args, QStringLiteral("--can"), 100);
    const int moves = argument(args, QStringLiteral("--moves"), 2000);
    const int burst = argument(args, QStringLiteral("--burst-seconds"), 10);
    if (qgetenv("TESK_DNSSD_NETNS") != "1") {
        std::printf("tesk-device-road-bench: run it inside scripts/in-dnssd-ns.sh (the OCA amplifiers are found "
                    "by DNS-SD, the box at the namespace's veth address)\n");
        return 0;
    }
    const QString db = QCoreApplication::applicationDirPath() + QStringLiteral("/qvRemLib.db3");
    if (!QFile::exists(db)) {
        std::printf("tesk-device-road-bench: no driver database beside the program\n");
        return 1;
    }
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type >= QtCriticalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });

    if (ocaCount > 0) {
        SimProcess tovans(SimProcess::besideTheTest(QStringLiteral("oca-test-device")),
                          SimProcess::ampArguments(QStringLiteral("Tovan"), QStringLiteral("60.01"), ocaCount, true)
                              + QStringList({ QStringLiteral("--db"), db, QStringLiteral("--all-interfaces") }));
        if (!tovans.start(120000)) {
            std::printf("oca-test-device did not start: %s\n", tovans.log().constData());
            return 1;
        }
        ControllerFixture::Options options;
        options.realRemoteLibrary = true;
        ControllerFixture f(options);
        const QList<CDevicePropertyKey> faders = bringOnline(f.controller.get(), 0x07, ocaCount, QStringLiteral("OCA"));
        if (!faders.isEmpty())
            runMoves("OCA", f.controller.get(), faders, moves, burst);
        f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
    }
    if (canCount > 0) {
        SimProcess kelos(SimProcess::besideTheTest(QStringLiteral("can-amp-sim")),
                         { QStringLiteral("--rig"), QStringLiteral("Kelo:1.01:%1").arg(canCount), QStringLiteral("--bind"),
                           kBoxAddress, QStringLiteral("--ident"), kBoxAddress });
        if (!kelos.start(120000)) {
            std::printf("can-amp-sim did not start: %s\n", kelos.log().constData());
            return 1;
        }
        ControllerFixture::Options options;
        options.realRemoteLibrary = true;
        ControllerFixture f(options);
        CUserPreferences wanted(*f.controller->userPreferences());
        wanted.setDedicatedOstraAddrList({ CDedicatedOstraAddress(kBoxAddress, QString()) });
        f.controller->updateUserPreferences(&wanted);
        const QList<CDevicePropertyKey> faders = bringOnline(f.controller.get(), 0x06, canCount, kBoxAddress);
        if (!faders.isEmpty())
            runMoves("CAN", f.controller.get(), faders, moves, burst);
        f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
    }
    return 0;
}
