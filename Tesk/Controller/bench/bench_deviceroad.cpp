// Fader moves on the property road against rigs of simulated amplifiers, online through the
// application's own remote library: OCA amplifiers of oca-test-device found by DNS-SD, CAN
// amplifiers of can-amp-sim behind its Ethernet box at the namespace's veth address. Each
// amplifier has "Config_PotiLevel" of channel 1 monitored. Per rig, 2,000 moves round-robin in
// each of three phases, each timed to the amplifier's report of the value:
// - road: `setProperty`, timed to its return (local store and echo) and to the report
//   processed into the project record;
// - remote library alone: `setDeviceProperty` of the remote library with the controller
//   disconnected, timed to the library's report;
// - device layer alone: the OCA device layer (COcaLib) or the CAN device layer (CCanLib) set
//   directly with the module disconnected from the layer's value signal, timed to the layer's
//   own report;
// then a burst: every fader moved at 30 Hz for 10 s through the road: writes completed, last
// values reached, main-thread busy share (its CPU time over the wall time).
// Printed: p50, p99, max and the ratios to the device layer. Not pass/fail.
// CAN amplifiers have no change report of a write they took (the layer keeps the written value
// and reports a polled one only when it differs): on the CAN rig every phase asks the layer to
// report the amplifier's next answer, so the time runs to the first answer that carries the
// written value.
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
#include "CCanLib.h"
#include "CDeviceProperty.h"
#include "CMonitorPropertyData.h"
#include "CObjectDef.h"
#include "CRemoteDriver.h"
#include "CanLib/CCanRemote.h"
#include "COcaLib.h"
#include "COcaObjectNumber.h"
#include "SimProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QHash>
#include <QMetaMethod>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include <time.h>

using namespace P7742;
using namespace P7742::Controller;
using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceGuid;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CRemId;
using quorvel::RemLib::CanLib::CCanLib;
using quorvel::RemLib::CanLib::CCanRemote;
using quorvel::RemLib::OcaLib::CMonitorPropertyData;
using quorvel::RemLib::OcaLib::COcaLib;
using quorvel::RemLib::OcaLib::COcaLibLock;
using quorvel::RemLib::OcaLib::COcaObjectNumber;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

const QString kBoxAddress = QStringLiteral("192.0.2.2");
const QString kLevel = QStringLiteral("Config_PotiLevel");
constexpr double kLastBurstLevel = -20.5;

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

// The values the remote library reported last, by key text, after the controller took them
// (its connection came first).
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

// The device layer under a rig's module, driven alone: a fader set there, its value reported
// by the layer's own value signal, which the module does not hear meanwhile (detach).
class BareLayer : public QObject
{
public:
    // signalName: the layer's value signal; slotName: the module's slot on it, connected with
    // type.
    BareLayer(QObject *layer, QObject *module, const char *signalName, const char *slotName,
              Qt::ConnectionType type)
        : m_layer(layer)
        , m_module(module)
        , m_type(type)
    {
        const auto find = [](const QObject *object, const char *name, QMetaMethod::MethodType kind) {
            const QMetaObject *meta = object ? object->metaObject() : nullptr;
            for (int i = 0; meta && i < meta->methodCount(); ++i) {
                if (meta->method(i).methodType() == kind && meta->method(i).name() == name)
                    return meta->method(i);
            }
            return QMetaMethod();
        };
        m_signal = find(layer, signalName, QMetaMethod::Signal);
        m_slot = find(module, slotName, QMetaMethod::Slot);
    }
    // The fader's key in the layer; false when the layer does not know it.
    virtual bool prepare(int fader, quint16 localId) = 0;
    virtual bool set(int fader, double value) = 0;
    // The layer's value signal to the module: off (the bare phase) or on again. By index: the
    // module connected it by member pointer, and its slot names the id type otherwise.
    void detach(bool off)
    {
        const bool done = off ? QObject::disconnect(m_layer, m_signal, m_module, QMetaMethod())
                              : bool(QMetaObject::connect(m_layer, m_signal.methodIndex(), m_module,
                                                          m_slot.methodIndex(), m_type));
        if (!done)
            std::fprintf(stderr, "the module's slot could not be %s\n", off ? "disconnected" : "connected again");
    }
    QHash<int, double> last;

protected:
    QObject *m_layer;
    QObject *m_module;
    QHash<quint64, int> m_faders; // by the layer's key
    QMetaMethod m_signal;
    QMetaMethod m_slot;
    Qt::ConnectionType m_type;
};

class BareOca : public BareLayer
{
public:
    explicit BareOca(QObject *module)
        : BareLayer(COcaLib::instance(), module, "deviceValueChanged", "onDeviceValueChanged", Qt::AutoConnection)
        , m_lib(COcaLib::instance())
    {
        if (m_lib == nullptr)
            return;
        connect(m_lib, &COcaLib::deviceValueChanged, this,
                [this](quorvel::RemLib::OcaLib::DeviceUniqueId id, CMonitorPropertyData, uint ono, QVariant value) {
                    const int fader = m_faders.value(quint64(id) << 32 | ono, -1);
                    if (fader >= 0)
                        last.insert(fader, value.toDouble());
                });
    }
    bool prepare(int fader, quint16 localId) override
    {
        if (m_lib == nullptr)
            return false;
        CMonitorPropertyData data;
        data.setChannelNumber(1);
        data.setPropertyName(kLevel);
        data.setRecordNumber(0);
        COcaObjectNumber ono;
        COcaLibLock lock;
        if (!m_lib->monitorData2Ono(data, localId, ono))
            return false;
        m_faders.insert(quint64(localId) << 32 | ono.value(), fader);
        m_keys.insert(fader, { localId, ono.value() });
        return true;
    }
    bool set(int fader, double value) override
    {
        const auto key = m_keys.value(fader);
        COcaLibLock lock;
        return m_lib->deviceList().setPropertyValue(key.first, COcaObjectNumber(key.second), value);
    }
private:
    COcaLib *m_lib;
    QHash<int, QPair<quint16, quint32>> m_keys;
};

class BareCan : public BareLayer
{
public:
    explicit BareCan(CCanRemote *module)
        : BareLayer(module ? module->canLib() : nullptr, module, "receivedNewValue", "onCANDevicePropertyChanged",
                    Qt::DirectConnection)
        , m_lib(module ? module->canLib() : nullptr)
    {
        if (m_lib == nullptr)
            return;
        connect(m_lib, &CCanLib::receivedNewValue, this, [this](qulonglong key) {
            const int fader = m_faders.value(key, -1);
            if (fader < 0)
                return;
            CCanLib::CLocker lock(m_lib);
            if (const quorvel::RemLib::CanLib::Object::CObject *object = m_lib->objectList().at(key))
                last.insert(fader, object->m_value.toDouble());
        });
    }
    bool prepare(int fader, quint16 localId) override
    {
        if (m_lib == nullptr || m_lib->remoteDriver() == nullptr)
            return false;
        CCanLib::CLocker lock(m_lib);
        const quint32 deviceKey = m_lib->deviceList().addressKey(localId);
        const CDeviceGuid guid = m_lib->deviceList().driverGuid(localId);
        quorvel::RemLib::RemoteDriver::CObjectDef def;
        def.m_mask = quorvel::RemLib::RemoteDriver::ObjectDefAll;
        if (deviceKey == 0 || m_lib->remoteDriver()->object(guid, 1, kLevel, def) != 0)
            return false;
        // Channel 1 in bits 13 to 15 of the object number, record 0.
        const quorvel::RemLib::CanLib::Object::CObjectAddress address(
            deviceKey, quint16((def.m_objectNumber & 0x1FFF) | (1 << 13)), 0);
        if (m_lib->objectList().at(address.m_key) == nullptr)
            return false;
        m_faders.insert(address.m_key, fader);
        m_keys.insert(fader, { address.m_key, guid });
        return true;
    }
    // As the module writes; the layer then reports the amplifier's next answer (see the head
    // of the file).
    bool set(int fader, double value) override
    {
        const auto key = m_keys.value(fader);
        CCanLib::CLocker lock(m_lib);
        const quorvel::RemLib::CanLib::Object::CObjectAddress address(quint64 { key.first });
        const bool sent = m_lib->objectSetValue(address, key.second, value, quorvel::Carnit::MsgReplace) == 0;
        if (quorvel::RemLib::CanLib::Object::CObject *object = m_lib->objectList().at(key.first))
            object->m_forceReport = true;
        return sent;
    }
private:
    CCanLib *m_lib;
    QHash<int, QPair<quint64, CDeviceGuid>> m_keys;
};

void printRow(const char *rig, const char *phase, const Stats &s, const Stats *bare)
{
    std::printf("%-4s %-30s p50 %8.3f ms  p99 %8.3f ms  max %8.3f ms", rig, phase, s.p50, s.p99, s.max);
    if (bare != nullptr && bare->p50 > 0 && bare->p99 > 0)
        std::printf("  p50 x%.2f, p99 x%.2f of the device layer", s.p50 / bare->p50, s.p99 / bare->p99);
    std::printf("\n");
    std::fflush(stdout);
}

enum Phase { PhaseRoad, PhaseRemoteLibrary, PhaseBareLayer, PhaseCount };

// The moves of one rig: the keys of its faders.
void runMoves(const char *rig, AController *c, BareLayer &bare, const QList<CDevicePropertyKey> &faders, int moves,
              int burstSeconds)
{
    Reports reports(c);
    // CAN amplifiers have no change report of a write they took: the layer keeps the written
    // value as its own and reports a polled one only when it differs. Each move therefore asks
    // the layer to report the amplifier's next answer, on every phase alike.
    const bool forced = qstrcmp(rig, "CAN") == 0;
    const auto askReport = [c, forced](const CDevicePropertyKey &key) {
        if (!forced)
            return;
        CDeviceProperty property;
        property.setKey(key);
        c->remLib()->forceDevicePropertyChanged(property);
    };
    QList<int> usable;
    for (int i = 0; i < faders.size(); ++i) {
        if (bare.prepare(i, c->remLib()->translateDeviceId(faders.at(i).deviceId())))
            usable.append(i);
    }
    if (usable.size() != faders.size())
        std::printf("%-4s %d of %d faders found in the device layer\n", rig, int(usable.size()), int(faders.size()));
    // Values step through 40 levels per fader, so each move is a change.
    QHash<QString, int> step;
    const auto nextValue = [&step](const CDevicePropertyKey &key) {
        const int n = ++step[key.toString()];
        return -20.0 + double(n % 40) * 0.5;
    };
    const auto same = [](double a, double b) { return qFuzzyCompare(a + 100.0, b + 100.0); };

    std::vector<double> returned;
    std::vector<double> reported[PhaseCount];
    int lost[PhaseCount] = {};
    // OCA moves one after the other. A CAN report waits for the object's next poll, so there
    // a round moves every fader once and then waits for all of them, each timed from its own
    // write.
    const int batch = forced ? int(usable.size()) : 1;
    for (int phase = 0; phase < PhaseCount; ++phase) {
        // The remote library alone: the controller hears nothing; the layer alone: the module
        // hears nothing either.
        if (phase == PhaseRemoteLibrary)
            c->disconnectSignals();
        if (phase == PhaseBareLayer)
            bare.detach(true);
        for (int done = 0; !usable.isEmpty() && done < moves;) {
            struct Move
            {
                int fader;
                double value;
                QElapsedTimer since;
            };
            std::vector<Move> round;
            for (int i = 0; i < batch && done < moves; ++i, ++done) {
                const int fader = usable.at(done % usable.size());
                const CDevicePropertyKey &key = faders.at(fader);
                Move move { fader, nextValue(key), QElapsedTimer() };
                move.since.start();
                bool sent = true;
                if (phase == PhaseRoad) {
                    c->setProperty(key, move.value);
                    returned.push_back(double(move.since.nsecsElapsed()) / 1e6);
                } else if (phase == PhaseRemoteLibrary) {
                    sent = c->remLib()->setDeviceProperty(key, move.value);
                } else {
                    sent = bare.set(fader, move.value);
                }
                if (qEnvironmentVariableIsSet("TESK_BENCH_TRACE"))
                    std::fprintf(stderr, "phase %d set %s %g: %d\n", phase, qPrintable(key.toString()), move.value,
                                 int(sent));
                if (phase != PhaseBareLayer)
                    askReport(key);
                round.push_back(move);
            }
            const auto reached = [&](const Move &move) {
                if (phase == PhaseBareLayer)
                    return bare.last.contains(move.fader) && same(bare.last.value(move.fader), move.value);
                const auto found = reports.last.constFind(faders.at(move.fader).toString());
                return found != reports.last.constEnd() && same(found.value(), move.value);
            };
            std::vector<bool> arrived(round.size(), false);
            const auto all = [&] {
                bool every = true;
                for (std::size_t i = 0; i < round.size(); ++i) {
                    if (!arrived[i] && reached(round[i])) {
                        arrived[i] = true;
                        reported[phase].push_back(double(round[i].since.nsecsElapsed()) / 1e6);
                    }
                    every = every && arrived[i];
                }
                return every;
            };
            if (!waitFor(all, forced ? 15000 : 2000)) {
                lost[phase] += int(std::count(arrived.begin(), arrived.end(), false));
                // A rig that answers none of its first moves would only wait out the rest.
                if (lost[phase] >= 20 && reported[phase].empty())
                    break;
            }
        }
        if (phase == PhaseBareLayer)
            bare.detach(false);
        if (phase == PhaseRemoteLibrary)
            c->connectSignals();
    }
    const Stats layer = statsOf(reported[PhaseBareLayer]);
    printRow(rig, "road: setProperty returned", statsOf(returned), nullptr);
    printRow(rig, "road: report in the project", statsOf(reported[PhaseRoad]), &layer);
    printRow(rig, "remote library alone: report", statsOf(reported[PhaseRemoteLibrary]), &layer);
    printRow(rig, "device layer alone: report", layer, nullptr);
    for (int phase = 0; phase < PhaseCount; ++phase) {
        if (lost[phase] > 0)
            std::printf("%-4s phase %d: %d moves without a report in time (a phase stops after 20 when none "
                        "came)\n",
                        rig, phase, lost[phase]);
    }

    // The burst: every fader at 30 Hz, from a timer, the event loop idle in between.
    QHash<QString, double> lastWritten;
    int writes = 0;
    int completed = 0;
    const double cpuBefore = threadCpuMs();
    QElapsedTimer wall;
    wall.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setInterval(33);
    QEventLoop burstLoop;
    QObject::connect(&tick, &QTimer::timeout, &burstLoop, [&] {
        if (wall.elapsed() >= qint64(burstSeconds) * 1000) {
            burstLoop.quit();
            return;
        }
        // Levels below those of the moves, so no earlier report can pass for the last one.
        for (const CDevicePropertyKey &key : faders) {
            const double value = -57.5 + double(step[key.toString()]++ % 74) * 0.5;
            ++writes;
            completed += c->setProperty(key, value) ? 1 : 0;
        }
    });
    tick.start();
    burstLoop.exec();
    tick.stop();
    // The last move of each fader: a level used nowhere else.
    for (const CDevicePropertyKey &key : faders) {
        ++writes;
        completed += c->setProperty(key, kLastBurstLevel) ? 1 : 0;
        lastWritten.insert(key.toString(), kLastBurstLevel);
    }
    const double busy = (threadCpuMs() - cpuBefore) / double(wall.elapsed());
    QElapsedTimer settle;
    settle.start();
    for (const CDevicePropertyKey &key : faders)
        askReport(key);
    const auto lastReached = [&] {
        int n = 0;
        for (const CDevicePropertyKey &key : faders) {
            const auto found = reports.last.constFind(key.toString());
            n += found != reports.last.constEnd() && same(found.value(), lastWritten.value(key.toString())) ? 1 : 0;
        }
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
    // The first reads land: every fader's record holds the amplifier's value.
    const auto loaded = [c, &faders] {
        int n = 0;
        for (const CDevicePropertyKey &key : faders) {
            CDevicePropertyRecord record(CDevicePropertyRecord::M_Flags);
            record.setKey(key);
            n += c->getRecord(&record) && record.isLoaded() ? 1 : 0;
        }
        return n;
    };
    if (!waitFor([&] { return loaded() == faders.size(); }, 30000))
        std::printf("%d of %d faders read within 30 s\n", loaded(), int(faders.size()));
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
        BareOca bare(f.controller->remLib()->lookupModuleType(QStringLiteral("COcaRemote")));
        if (!faders.isEmpty())
            runMoves("OCA", f.controller.get(), bare, faders, moves, burst);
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
        BareCan bare(qobject_cast<CCanRemote *>(f.controller->remLib()->lookupModuleType(QStringLiteral("CCanRemote"))));
        if (!faders.isEmpty())
            runMoves("CAN", f.controller.get(), bare, faders, moves, burst);
        f.controller->onRequestAppOnlineModeChange(AOOM_Offline);
    }
    return 0;
}
