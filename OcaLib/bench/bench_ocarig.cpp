// The library instance against rigs of simulated amplifiers found through the scripted
// browser: time from opening "OCA" to all connected, to the first full read (every object of
// every amplifier read once with requestValue), per-property latency (request to value,
// p50/p99), the CPU time the read took in this process (all of it, and its main thread) and in
// the simulated amplifiers, the same objects read by the aes70 npm package (peer, without Node.js a
// line says why) and by raw proxy Begin/End pipelined on one session (floor), notifications with
// every live value moving every 10 ms (arrivals at the handlers and deviceValueChanged per second,
// coalescing ratio, main-thread CPU share, wait for the library mutex on the OCA thread), and a
// firmware update of a 2 MB package to 1, 4 and 16 amplifiers (total time, peak memory). Not
// pass/fail. Usage: oca-rig [--no-firmware] [amplifier counts...]   (default 1 10 50 100); run
// inside a network namespace. With --rounds N only the connect and the full read, N rounds of every
// size interleaved against one set of simulators, and the medians (see runRounds).
// TESK_OCARIG_SIM_CPUS, TESK_OCARIG_AMPS_PER_SIM: where and how the simulated amplifiers run (see
// SimRig).

#include "Aes70Node.h"
#include "COcaDeviceProperty.h"
#include "COcaLib.h"
#include "CRecursiveMutex.h"
#include "OcaLibNode.h"
#include "SimProcess.h"
#include "proxy/OcaValueEmitters.h"

#include "FirmwareBench.h"
#include "CRemoteDriver.h"
#include "OcaCommandHandlerController.h"
#include "OcaRootProxy.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <signal.h>
#include <time.h>
#include <unistd.h>

using namespace quorvel::RemLib::OcaLib;
using quorvel::RemLib::OcaLib::Proxy::COcaDoubleValueEmitter;
using quorvel::CoreLib::DataTypes::CRemId;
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
    // Sleeps in the event loop until the next event: a spinning wait would take a core from
    // the library it measures. The tick wakes it to look at the clock.
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.start(5);
    while (!done()) {
        if (clock.elapsed() > timeoutMs) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

// Runs the event loop for that long, sleeping while there is nothing to do.
void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

qint64 threadCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// CPU time of this process (every thread of the library and the benchmark), user and system.
qint64 processCpuNs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Every process of the system with its parent and its CPU ticks (user and system), from /proc.
struct ProcessTable
{
    QHash<qint64, qint64> parentOf;
    QHash<qint64, qint64> ticksOf;
    // The processes (with the roots themselves) that descend from the roots.
    QList<qint64> treeOf(const QSet<qint64> &roots) const
    {
        QList<qint64> tree;
        for (auto it = ticksOf.constBegin(); it != ticksOf.constEnd(); ++it) {
            for (qint64 pid = it.key(); pid > 1; pid = parentOf.value(pid, 0)) {
                if (roots.contains(pid)) {
                    tree.append(it.key());
                    break;
                }
            }
        }
        return tree;
    }
};

ProcessTable readProcesses()
{
    ProcessTable table;
    const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &entry : entries) {
        bool number = false;
        const qint64 pid = entry.toLongLong(&number);
        if (!number) {
            continue;
        }
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly)) {
            continue;
        }
        // "pid (comm) state ppid ... utime stime": the fields after the name's closing bracket.
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13) {
            continue;
        }
        table.parentOf.insert(pid, fields[1].toLongLong());
        table.ticksOf.insert(pid, fields[11].toLongLong() + fields[12].toLongLong());
    }
    return table;
}

// CPU time (user and system, ns) of the processes and everything they started that is still
// running: the simulators and the amplifier processes they forked.
qint64 treeCpuNs(const QSet<qint64> &roots)
{
    const ProcessTable table = readProcesses();
    qint64 ticks = 0;
    for (qint64 pid : table.treeOf(roots)) {
        ticks += table.ticksOf.value(pid);
    }
    return ticks * (1000000000 / sysconf(_SC_CLK_TCK));
}

qint64 monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Raw proxy reads pipelined on one session: every Begin sent at once, each answer ended on the
// OCA thread as it arrives.
class PipelinedReads : public OcaCommandHandlerController::IAsyncDelegate
{
public:
    explicit PipelinedReads(quint16 session)
        : m_session(session)
    { }
    // GetRole of each object (the same request and a short answer for every class).
    int run(const QVector<quint32> &onos, int timeoutMs)
    {
        m_sent.assign(std::size_t(onos.size()), 0);
        int sent = 0;
        for (int i = 0; i < onos.size(); ++i) {
            m_sent[std::size_t(i)] = monotonicNs();
            std::uint32_t handle = 0;
            if (OcaRootProxy::BeginGetRole(m_session, onos[i], handle, *this,
                                           reinterpret_cast<void *>(quintptr(i)))) {
                ++sent;
            }
        }
        waitFor([&] { return m_done >= sent; }, timeoutMs);
        return sent;
    }
    void CommandCallback(unsigned int handle, void *context) override
    {
        OcaString role;
        OcaRootProxy::EndGetRole(m_session, handle, role);
        const double ms =
            double(monotonicNs() - m_sent[std::size_t(reinterpret_cast<quintptr>(context))]) / 1e6;
        std::lock_guard<std::mutex> lock(m_mutex);
        m_latencies.push_back(ms);
        ++m_done;
    }
    std::vector<double> latencies()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_latencies;
    }

private:
    const quint16 m_session;
    std::vector<qint64> m_sent;
    std::mutex m_mutex;
    std::vector<double> m_latencies;
    std::atomic<int> m_done { 0 };
};

// The objects the library reads, by the aes70 npm package as a foreign controller; a line saying why not when
// it cannot run.
void peerReads(int count, const char *suffix, const QVector<quint16> &ports,
               const QVector<quint32> &onos)
{
    const Aes70Node aes70 = Aes70Node::Find();
    if (!aes70.skipReason.isEmpty()) {
        std::printf("rig %2d%s: peer (aes70): not run, %s\n", count, suffix,
                    qPrintable(aes70.skipReason));
        return;
    }
    QStringList portList;
    for (quint16 port : ports) {
        portList.append(QString::number(port));
    }
    QStringList onoList;
    for (quint32 ono : onos) {
        onoList.append(QString::number(ono));
    }
    QProcess client;
    client.start(aes70.node, { QStringLiteral(TESK_OCARIG_READ_SCRIPT), aes70.modules,
                               portList.join(','), onoList.join(',') });
    if (!client.waitForFinished(180000) || client.exitCode() != 0) {
        client.kill();
        client.waitForFinished(5000);
        std::printf("rig %2d%s: peer (aes70): failed: %s\n", count, suffix,
                    client.readAllStandardError().left(200).constData());
        return;
    }
    const QJsonObject result = QJsonDocument::fromJson(client.readAllStandardOutput()).object();
    std::printf("rig %2d%s: peer (aes70), GetRole of every object pipelined: %d values (%d "
                "answered) in %.0f ms; latency p50 %.2f ms, p99 %.2f ms\n",
                count, suffix, result.value("sent").toInt(), result.value("answered").toInt(),
                result.value("ms").toDouble(), result.value("p50").toDouble(),
                result.value("p99").toDouble());
}

// The simulated amplifiers of a rig: Tovans 1.01 and up, started as several oca-test-device
// launchers of at most one subnet (63 amplifiers) each, with their own remote ids and serial
// numbers, so that one launcher's relay of commands and its children's start-up are not one
// queue for the whole rig. With TESK_OCARIG_SIM_CPUS set (a taskset list such as "8-14"), the
// launchers and the amplifier processes they fork run on those cores only, so that they do
// not take the cores of the controller under test (run the rig itself with taskset on other
// cores). TESK_OCARIG_AMPS_PER_SIM sets the launcher size (1 to 63).
class SimRig
{
public:
    // False when not all started; ports holds the amplifiers' ports in remote-id order.
    bool start(int count, QVector<quint16> &ports)
    {
        const int asked = qEnvironmentVariableIntValue("TESK_OCARIG_AMPS_PER_SIM");
        const int perSim = asked > 0 ? std::min(asked, 63) : 63;
        const QString simCpus = qEnvironmentVariable("TESK_OCARIG_SIM_CPUS");
        ports.clear();
        m_perSim = perSim;
        // One launcher after the other, each once the one before is ready.
        for (int first = 0; first < count; first += perSim) {
            const int size = std::min(perSim, count - first);
            const QString remId = QStringLiteral("%1.%2").arg(1 + first / 63).arg(1 + first % 63);
            QString program = SimProcess::ocaDevice();
            QStringList arguments =
                SimProcess::ampArguments(QStringLiteral("Tovan:A7000307"), remId, size);
            arguments << QStringLiteral("--serial-base") << QString::number(1000001 + first);
            if (!simCpus.isEmpty()) {
                arguments = QStringList { QStringLiteral("-c"), simCpus, program } + arguments;
                program = QStringLiteral("taskset");
            }
            m_sims.push_back(std::make_unique<SimProcess>(program, arguments));
        }
        for (const auto &sim : m_sims) {
            const QVector<quint16> started = sim->startPorts(10000 + 300 * count);
            if (started.isEmpty()) {
                return false;
            }
            ports += started;
        }
        return ports.size() == count;
    }
    SimProcess &first() { return *m_sims.front(); }
    // The command to every launcher; false when one refused it.
    bool commandOk(const QString &line)
    {
        bool ok = true;
        for (const auto &sim : m_sims) {
            ok = sim->commandOk(line) && ok;
        }
        return ok;
    }
    // CPU time of every launcher and its amplifiers (ns).
    qint64 cpuNs() const
    {
        QSet<qint64> roots;
        for (const auto &sim : m_sims) {
            roots.insert(sim->pid());
        }
        return treeCpuNs(roots);
    }
    int launchers() const { return int(m_sims.size()); }
    // Stops (SIGSTOP) the launchers after the first ones that hold the first count amplifiers,
    // with every amplifier they forked, and lets the first ones run (SIGCONT): an amplifier
    // not in the rig being read costs no simulator CPU (each one's idle loop takes some), so
    // a smaller rig read from the larger rig's simulators meets the load of its own size.
    void runOnlyFirst(int count)
    {
        const ProcessTable table = readProcesses();
        for (int i = 0; i < int(m_sims.size()); ++i) {
            const bool run = i * m_perSim < count;
            for (qint64 pid : table.treeOf({ m_sims[std::size_t(i)]->pid() })) {
                ::kill(pid_t(pid), run ? SIGCONT : SIGSTOP);
            }
        }
    }

private:
    std::vector<std::unique_ptr<SimProcess>> m_sims;
    int m_perSim = 63;
};

// The rig's simulators; null when they did not all start.
std::unique_ptr<SimRig> startAmps(int count, const char *what, QVector<quint16> &ports)
{
    auto amps = std::make_unique<SimRig>();
    if (!amps->start(count, ports)) {
        std::printf("%s %d: the simulated amplifiers did not start\n", what, count);
        return nullptr;
    }
    return amps;
}

// The object numbers of amplifier 1 as the simulator lists them (EQ band objects aside:
// their values are read by their own numbers).
QVector<quint32> listedObjects(SimRig &amps)
{
    QVector<quint32> onos;
    for (const QString &line : amps.first().command(QStringLiteral("list 1"))) {
        const QStringList words = line.split(' ', Qt::SkipEmptyParts);
        if (words.size() >= 6 && words[0] == "1" && words[1].startsWith("0x") &&
            words[2] != "EqBand") {
            onos.append(words[1].toUInt(nullptr, 16));
        }
    }
    return onos;
}

// Collects the ids of the devices that get connected.
void watchConnected(COcaLib *lib, QSet<DeviceUniqueId> &connected)
{
    QObject::connect(lib, &COcaLib::deviceSourceChanged,
                     [&connected](DeviceUniqueId id, OcaDeviceSource, OcaDeviceSource now) {
                         if (now == OcaDeviceSourceConnected) {
                             connected.insert(id);
                         }
                     });
}

// The rig's amplifiers as the browser resolves them: remote ids 1.01 to 1.63, then 2.01 on
// (a subnet has 63 devices; the unreachable one of the 50 rig is 2.1).
void reportAmps(OcaLibNode &node, const QVector<quint16> &ports)
{
    for (int i = 0; i < ports.size(); ++i) {
        const std::string remId = std::to_string(1 + i / 63) + "." + std::to_string(1 + i % 63);
        node.report(makerService("Tovan", TovanGuid, remId, std::to_string(1000001 + i),
                                 ports[i]));
    }
}

// CPU time (ns) of each thread of this process by thread id, read from the threads' own
// CPU clocks (nanosecond resolution, unlike the ticks of /proc).
QHash<qint64, qint64> threadsCpuNs()
{
    QHash<qint64, qint64> cpu;
    const QStringList tasks =
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &task : tasks) {
        const qint64 tid = task.toLongLong();
        // The clock id the C library makes for a thread: the thread's id, inverted, and the
        // per-thread scheduler clock.
        const auto clock = clockid_t((~quint32(tid) << 3) | 6u);
        timespec now {};
        if (tid > 0 && clock_gettime(clock, &now) == 0) {
            cpu.insert(tid, qint64(now.tv_sec) * 1000000000 + now.tv_nsec);
        }
    }
    return cpu;
}

// What the threads of this process spent between two readings: the main thread, the busiest
// other thread (the OCA thread, which runs the select loop and every answer's callback) and the
// rest together (ms).
struct ThreadsCpu
{
    double mainMs = 0;
    double ocaMs = 0;
    double otherMs = 0;
};

ThreadsCpu threadsCpuSince(const QHash<qint64, qint64> &before)
{
    const QHash<qint64, qint64> after = threadsCpuNs();
    const qint64 mainTid = getpid();
    ThreadsCpu spent;
    for (auto it = after.constBegin(); it != after.constEnd(); ++it) {
        const double ms = double(it.value() - before.value(it.key(), 0)) / 1e6;
        if (it.key() == mainTid) {
            spent.mainMs = ms;
        } else if (ms > spent.ocaMs) {
            spent.otherMs += spent.ocaMs;
            spent.ocaMs = ms;
        } else {
            spent.otherMs += ms;
        }
    }
    return spent;
}

// One rig's connect and first full read: every object of every amplifier read once with
// requestValue, each value counted when deviceValueChanged brings it to the main thread.
struct FullRead
{
    bool allConnected = false;
    double connectMs = 0;
    int expected = 0;
    int answered = 0;
    double issueMs = 0;
    double readMs = 0;
    double p50 = 0;
    double p99 = 0;
    double cpuMs = 0; // every thread of this process
    ThreadsCpu threads;
    double simCpuMs = 0;
    QVector<quint32> readable; // the first amplifier's objects the library reads
};

FullRead connectAndRead(OcaLibNode &node, SimRig &amps, const QVector<quint16> &ports,
                        const QVector<quint32> &onos, bool unreachable,
                        const QSet<DeviceUniqueId> &connected)
{
    COcaLib *lib = node.lib;
    const int count = ports.size();
    FullRead result;
    // When each value was asked for, by device and object in the order of the read: filled by
    // position while the requests are made, found by two small tables (50 to 100 devices, a few
    // hundred objects) as the values come. What the rig adds to each request and each value is
    // then a store and two look-ups, not an insert into a hash that grows to every value.
    QHash<DeviceUniqueId, int> deviceIndex;
    QHash<quint32, int> objectIndex;
    std::vector<qint64> requestedAt;
    std::size_t objectCount = 0;
    const auto slotOf = [&](DeviceUniqueId id, quint32 ono) -> qint64 * {
        const auto device = deviceIndex.constFind(id);
        const auto object = objectIndex.constFind(ono);
        if (device == deviceIndex.constEnd() || object == objectIndex.constEnd()) {
            return nullptr;
        }
        return &requestedAt[std::size_t(*device) * objectCount +
                            std::size_t(*object)];
    };
    std::vector<double> latencies;
    QElapsedTimer clock;
    const QMetaObject::Connection values =
        QObject::connect(lib, &COcaLib::deviceValueChanged,
                         [&](DeviceUniqueId id, CMonitorPropertyData, uint ono, QVariant) {
                             qint64 *at = slotOf(id, ono);
                             if (at != nullptr && *at >= 0) {
                                 latencies.push_back(double(clock.nsecsElapsed() - *at) / 1e6);
                                 *at = -1;
                             }
                         });

    clock.start();
    node.open();
    if (unreachable) {
        // One more amplifier announced at a port nobody listens on.
        node.report(makerService("Tovan", TovanGuid, "2.1", "1999999", 1));
    }
    reportAmps(node, ports);
    result.allConnected = waitFor([&] { return connected.size() == count; }, 60000);
    result.connectMs = double(clock.nsecsElapsed()) / 1e6;
    // The sessions' start (keep-alives, the library's own first requests) settles before the
    // read, so that the read's times are the read's.
    idle(200);

    // The simulators' reading (a walk of /proc) stays out of the read's own times.
    const qint64 readSimCpuStart = amps.cpuNs();
    const QHash<qint64, qint64> threadsStart = threadsCpuNs();
    const qint64 readStart = clock.nsecsElapsed();
    const qint64 readCpuStart = processCpuNs();
    int sent = 0;
    {
        COcaLibLock lock;
        const auto ids = lib->deviceList().ids();
        const DeviceUniqueId firstId = ids.value(0);
        for (int i = 0; i < ids.size(); ++i) {
            deviceIndex.insert(ids[i], i);
        }
        for (int i = 0; i < onos.size(); ++i) {
            objectIndex.insert(onos[i], i);
        }
        objectCount = std::size_t(onos.size());
        requestedAt.assign(std::size_t(ids.size()) * objectCount, -1);
        qint64 *at = requestedAt.data();
        for (DeviceUniqueId id : ids) {
            for (quint32 ono : onos) {
                lib->deviceList().addProperty(id, ono);
                *at = clock.nsecsElapsed();
                if (lib->deviceList().requestValue(id, COcaObjectNumber(ono))) {
                    ++sent;
                    if (id == firstId) {
                        result.readable.append(ono);
                    }
                } else {
                    *at = -1;
                }
                ++at;
            }
        }
    }
    result.expected = sent;
    result.issueMs = double(clock.nsecsElapsed() - readStart) / 1e6;
    waitFor([&] { return int(latencies.size()) >= sent; }, 120000);
    result.readMs = double(clock.nsecsElapsed() - readStart) / 1e6;
    result.cpuMs = double(processCpuNs() - readCpuStart) / 1e6;
    result.threads = threadsCpuSince(threadsStart);
    result.simCpuMs = double(amps.cpuNs() - readSimCpuStart) / 1e6;
    result.answered = int(latencies.size());
    result.p50 = percentile(latencies, 0.5);
    result.p99 = percentile(latencies, 0.99);
    QObject::disconnect(values);
    return result;
}

double perValue(double ms, int values)
{
    return values > 0 ? ms * 1000 / values : 0.0;
}

void runRig(CRemoteDriver *remote, int count, bool unreachable)
{
    QVector<quint16> ports;
    const std::unique_ptr<SimRig> started = startAmps(count, "rig", ports);
    if (!started) {
        return;
    }
    SimRig &amps = *started;
    OcaLibNode node(remote);
    COcaLib *lib = node.lib;
    QSet<DeviceUniqueId> connected;
    watchConnected(lib, connected);
    qint64 changes = 0;
    QObject::connect(lib, &COcaLib::deviceValueChanged,
                     [&](DeviceUniqueId, CMonitorPropertyData, uint, QVariant) { ++changes; });
    const QVector<quint32> onos = listedObjects(amps);
    const FullRead read = connectAndRead(node, amps, ports, onos, unreachable, connected);
    const QVector<quint32> &readable = read.readable;
    QElapsedTimer clock;
    clock.start();
    std::printf(
        "rig %2d%s: connected %s in %.0f ms; full read of %d values (%d answered) in %.0f ms "
        "(requests made in %.0f ms); latency p50 %.2f ms, p99 %.2f ms; CPU %.0f ms, %.2f us per "
        "value (main thread %.0f ms, OCA thread %.0f ms, others %.0f ms); simulators' CPU %.0f ms\n",
        count, unreachable ? " (+1 unreachable)" : "", read.allConnected ? "all" : "NOT all",
        read.connectMs, read.expected, read.answered, read.readMs, read.issueMs, read.p50, read.p99,
        read.cpuMs, perValue(read.cpuMs, read.expected), read.threads.mainMs, read.threads.ocaMs,
        read.threads.otherMs, read.simCpuMs);

    peerReads(count, unreachable ? " (+1 unreachable)" : "", ports, readable);

    // The floor: the objects the library reads of the first amplifier, by raw proxy calls on
    // its session.
    quint16 firstSession = 0;
    {
        COcaLibLock lock;
        if (const AOcaDevice *first = lib->deviceList().device(lib->deviceList().ids().value(0))) {
            firstSession = first->sessionId();
        }
    }
    if (firstSession != 0) {
        auto floor = std::make_unique<PipelinedReads>(firstSession);
        const qint64 floorStart = monotonicNs();
        const int floorSent = floor->run(readable, 60000);
        const double floorMs = double(monotonicNs() - floorStart) / 1e6;
        const std::vector<double> floorLatencies = floor->latencies();
        if (int(floorLatencies.size()) < floorSent) {
            (void)floor.release(); // answers may still come: the delegate stays
        }
        std::printf("rig %2d%s: floor, raw Begin/End pipelined on one session: %d values "
                    "(%d answered) in %.0f ms; latency p50 %.2f ms, p99 %.2f ms\n",
                    count, unreachable ? " (+1 unreachable)" : "", floorSent,
                    int(floorLatencies.size()), floorMs, percentile(floorLatencies, 0.5),
                    percentile(floorLatencies, 0.99));
    }

    // Live values: every moving value of every amplifier monitored, moving every 10 ms.
    // Every subscription answered before the values move: at 250 amplifiers and more the adds
    // take longer than a second, and a live phase measured while they are still answered
    // counts their completions on the main thread and sees the notifications of only the
    // properties subscribed so far.
    std::vector<const COcaDeviceProperty *> subscribing;
    const qint64 subscribeStart = clock.nsecsElapsed();
    const qint64 subscribeMainCpuStart = threadCpuNs();
    {
        COcaLibLock lock;
        for (DeviceUniqueId id : lib->deviceList().ids()) {
            // An amplifier never connected (the unreachable one) answers no subscription.
            if (!connected.contains(id)) {
                continue;
            }
            for (quint32 ono : onos) {
                if (lib->deviceList().monitorDeviceProperty(id, true, COcaObjectNumber(ono))) {
                    if (const AOcaDevice *device = lib->deviceList().device(id)) {
                        subscribing.push_back(device->property(ono));
                    }
                }
            }
        }
    }
    std::size_t subscribed = 0;
    waitFor(
        [&] {
            COcaLibLock lock;
            while (subscribed < subscribing.size() &&
                   (subscribing[subscribed] == nullptr || subscribing[subscribed]->isSubscribed())) {
                ++subscribed;
            }
            return subscribed == subscribing.size();
        },
        120000);
    std::printf("rig %2d%s: %zu of %zu subscriptions answered in %.0f ms (main thread %.0f ms)\n",
                count, unreachable ? " (+1 unreachable)" : "", subscribed, subscribing.size(),
                double(clock.nsecsElapsed() - subscribeStart) / 1e6,
                double(threadCpuNs() - subscribeMainCpuStart) / 1e6);
    std::atomic<qint64> arrivals { 0 };
    // On the OCA thread, each arrival also takes the library mutex once: how long that waits
    // is what the value slots wait for while the main thread holds it.
    std::atomic<qint64> waitNs { 0 };
    std::atomic<qint64> waitMaxNs { 0 };
    std::atomic<qint64> probes { 0 };
    std::atomic<bool> probing { false };
    for (quint32 handler :
         { quint32(COcaLib::TemperatureSensorHandler), quint32(COcaLib::AudioLevelSensorHandler),
           quint32(COcaLib::BooleanSensorHandler), quint32(COcaLib::Float32SensorHandler) }) {
        if (auto *emitter = qobject_cast<COcaDoubleValueEmitter *>(lib->eventHandler(handler))) {
            QObject::connect(
                emitter, &COcaDoubleValueEmitter::valueChanged, emitter,
                [&](OcaLibSessionId, quint32, double) {
                    ++arrivals;
                    if (!probing) {
                        return;
                    }
                    const qint64 start = monotonicNs();
                    {
                        COcaLibLock lock;
                    }
                    const qint64 waited = monotonicNs() - start;
                    waitNs += waited;
                    ++probes;
                    if (waited > waitMaxNs) {
                        waitMaxNs = waited;
                    }
                },
                Qt::DirectConnection);
        }
    }
    idle(1000);
    amps.commandOk(QStringLiteral("live all on 10"));
    const qint64 arrivalsBefore = arrivals;
    const qint64 before = changes;
    const qint64 liveStart = clock.nsecsElapsed();
    const qint64 cpuStart = threadCpuNs();
    const qint64 liveSimCpuStart = amps.cpuNs();
    probing = true;
    idle(3000);
    probing = false;
    const double seconds = double(clock.nsecsElapsed() - liveStart) / 1e9;
    const double cpuShare = double(threadCpuNs() - cpuStart) / 1e9 / seconds;
    // The simulators' load in cores: near the number of cores they may use, they were
    // saturated and the notifications per amplifier fall below what the period asks.
    const double simCores = double(amps.cpuNs() - liveSimCpuStart) / 1e9 / seconds;
    const double emitted = double(changes - before);
    const double arrived = double(arrivals - arrivalsBefore);
    amps.commandOk(QStringLiteral("live all off"));
    std::printf("rig %2d%s: live all on 10: sensor notifications at the handlers %.0f per second "
                "(%.0f per amplifier), deviceValueChanged %.0f per second, coalescing %.2f; main "
                "thread CPU %.0f %%; library mutex wait on the OCA thread %.1f us mean, %.1f ms "
                "max; simulators (%d launchers) %.1f cores busy\n",
                count, unreachable ? " (+1 unreachable)" : "", arrived / seconds,
                arrived / seconds / std::max(1, count), emitted / seconds,
                emitted > 0 ? arrived / emitted : 0.0, cpuShare * 100,
                probes > 0 ? double(waitNs) / 1e3 / double(probes) : 0.0, double(waitMaxNs) / 1e6,
                amps.launchers(), simCores);

    node.close(OcaCloseAll);
}

// The first full read, repeated: in each round every rig size once, the sizes interleaved, each
// read by a new library instance (its own sessions, device proxies and properties) against the
// same simulated amplifiers, started once for the largest size (a smaller rig is its first
// amplifiers). A rig's cost per value is then compared with the other sizes' under the same
// machine load, and a cold or disturbed read is one round among several, not the figure (the
// process's very first read is made before the rounds and not counted). Per read: wall time, CPU of
// this process and of its main and OCA threads, per value; then the median of each over the rounds.
void runRounds(CRemoteDriver *remote, const QList<int> &counts, int rounds)
{
    const int largest = *std::max_element(counts.begin(), counts.end());
    QVector<quint16> allPorts;
    const std::unique_ptr<SimRig> started = startAmps(largest, "rounds", allPorts);
    if (!started) {
        return;
    }
    SimRig &amps = *started;
    const QVector<quint32> onos = listedObjects(amps);
    struct Row
    {
        std::vector<double> wall, cpu, main, oca, sim;
    };
    QHash<int, Row> rows;
    std::printf("rounds: %d of the full read at %d sizes, interleaved; us per value: wall, CPU of "
                "this process (main thread + OCA thread + others), simulators' CPU\n",
                rounds, int(counts.size()));
    std::fflush(stdout);
    // One read of a new library instance against the rig (the simulators stopped beyond it).
    const auto readOnce = [&](int count) {
        amps.runOnlyFirst(count);
        idle(200);
        FullRead read;
        {
            OcaLibNode node(remote);
            QSet<DeviceUniqueId> connected;
            watchConnected(node.lib, connected);
            read = connectAndRead(node, amps, allPorts.mid(0, count), onos, false, connected);
            node.close(OcaCloseAll);
        }
        // The simulators see the sessions closed before the next read connects.
        idle(300);
        return read;
    };
    // The first read of a process costs more per value (the heap grows, first uses of the
    // library's tables): it is made once before the rounds and not counted, or it would raise
    // the first size's median alone.
    const FullRead warmUp = readOnce(counts.front());
    std::printf("warm-up, rig %3d (not counted): CPU %.2f us per value\n", counts.front(),
                perValue(warmUp.cpuMs, warmUp.expected));
    for (int round = 1; round <= rounds; ++round) {
        for (int count : counts) {
            const FullRead read = readOnce(count);
            const int n = read.expected;
            Row &row = rows[count];
            row.wall.push_back(perValue(read.readMs, n));
            row.cpu.push_back(perValue(read.cpuMs, n));
            row.main.push_back(perValue(read.threads.mainMs, n));
            row.oca.push_back(perValue(read.threads.ocaMs, n));
            row.sim.push_back(perValue(read.simCpuMs, n));
            std::printf("round %d, rig %3d: %s%d values (%d answered) in %.0f ms: wall %.2f, CPU "
                        "%.2f (main %.2f + OCA %.2f + others %.2f), simulators %.2f us per value; "
                        "latency p50 %.1f ms\n",
                        round, count, read.allConnected ? "" : "NOT all connected; ", n,
                        read.answered, read.readMs, row.wall.back(), row.cpu.back(),
                        row.main.back(), row.oca.back(), perValue(read.threads.otherMs, n),
                        row.sim.back(), read.p50);
            std::fflush(stdout);
        }
    }
    amps.runOnlyFirst(largest);
    const Row &base = rows[counts.front()];
    for (int count : counts) {
        const Row &row = rows[count];
        const double least = *std::min_element(row.cpu.begin(), row.cpu.end());
        const double baseLeast = *std::min_element(base.cpu.begin(), base.cpu.end());
        std::printf("median of %d, rig %3d: wall %.2f, CPU %.2f (main %.2f, OCA %.2f), simulators "
                    "%.2f us per value; CPU %.2fx, main %.2fx, OCA %.2fx rig %d's; least CPU %.2f "
                    "(%.2fx)\n",
                    rounds, count, percentile(row.wall, 0.5), percentile(row.cpu, 0.5),
                    percentile(row.main, 0.5), percentile(row.oca, 0.5), percentile(row.sim, 0.5),
                    percentile(row.cpu, 0.5) / percentile(base.cpu, 0.5),
                    percentile(row.main, 0.5) / percentile(base.main, 0.5),
                    percentile(row.oca, 0.5) / percentile(base.oca, 0.5), counts.front(), least,
                    least / baseLeast);
    }
}

// A 2 MB package sent to every amplifier of a connected rig at once.
void runFirmware(CRemoteDriver *remote, const QString &pack, int count)
{
    QVector<quint16> ports;
    const std::unique_ptr<SimRig> started = startAmps(count, "firmware", ports);
    if (!started) {
        return;
    }
    OcaLibNode node(remote);
    QSet<DeviceUniqueId> connected;
    watchConnected(node.lib, connected);
    node.open();
    reportAmps(node, ports);
    if (!waitFor([&] { return connected.size() == count; }, 60000)) {
        std::printf("firmware %d: not all connected\n", count);
        node.close(OcaCloseAll);
        return;
    }
    QList<COcaFirmwareUpdate::Device> devices;
    {
        COcaLibLock lock;
        for (DeviceUniqueId id : node.lib->deviceList().ids()) {
            devices.append({ CRemId(1, quint8(devices.size() + 1)),
                             node.lib->deviceList().device(id)->sessionId() });
        }
    }
    const long peakBefore = FirmwareBench::peakKiB();
    const FirmwareBench::Result result = FirmwareBench::update(pack, devices, 300000);
    std::printf("firmware 2 MB to %2d amplifiers: %.2f s, %d succeeded%s; peak RSS %ld KiB "
                "(+%ld)\n",
                count, result.seconds, result.succeeded, result.started ? "" : " (not started)",
                FirmwareBench::peakKiB(), FirmwareBench::peakKiB() - peakBefore);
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
    bool firmware = true;
    int rounds = 0;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "--no-firmware") == 0) {
            firmware = false;
        } else if (qstrcmp(argv[i], "--rounds") == 0 && i + 1 < argc) {
            rounds = std::max(1, QString::fromLocal8Bit(argv[++i]).toInt());
        } else {
            counts.append(QString::fromLocal8Bit(argv[i]).toInt());
        }
    }
    if (counts.isEmpty()) {
        counts = { 1, 10, 50, 100 };
    }
    const QString simCpus = qEnvironmentVariable("TESK_OCARIG_SIM_CPUS");
    std::printf("simulated amplifiers on %s\n",
                simCpus.isEmpty() ? "the rig's cores" : qPrintable("cores " + simCpus));
    if (rounds > 0) {
        runRounds(remote.get(), counts, rounds);
        return 0;
    }
    QTemporaryDir dir;
    const QString pack = FirmwareBench::writePack(dir.path());
    if (pack.isEmpty()) {
        return 1;
    }
    // First, so that its peak memory is not the read rigs'.
    for (int count : { 1, 4, 16 }) {
        if (firmware) {
            runFirmware(remote.get(), pack, count);
        }
    }
    for (int count : counts) {
        runRig(remote.get(), count, false);
    }
    if (counts.contains(50)) {
        runRig(remote.get(), 50, true);
    }
    return 0;
}
