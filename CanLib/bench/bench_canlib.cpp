// The CAN library in real time over loopback interfaces and simulated amplifiers:
//   latency  frame on the bus -> receivedNewValue (median, p99), beside the tick jitter of a
//            bare 1 ms precise QTimer in the same run;
//   rate     sustained receive rate, frames the library read against frames sent;
//   idle     process CPU time over 10 s with one interface open;
//   poll     achieved poll period per object for 10, 50, 100, 200 polled objects with fixed
//            and automatic pacing, beside the bound the pacing allows.
// Argument: one of the section names; none runs all.
#include "KessenFixture.h"
#include "LibFixture.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>

using namespace LibFixtureNames;
using quorvel::Testing::CanFrame;

namespace {
QTextStream &out()
{
    static QTextStream stream(stdout);
    return stream;
}

double percentile(QVector<double> values, double p)
{
    if (values.isEmpty())
        return 0;
    std::sort(values.begin(), values.end());
    const int index = qBound(0, int(std::ceil(p * values.size())) - 1, values.size() - 1);
    return values.at(index);
}

double cpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Runs the event loop for ms, or until done() holds (checked every millisecond).
bool runLoop(qint64 ms, const std::function<bool()> &done = {})
{
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done && done())
            loop.exit(1);
    });
    if (done)
        check.start(1);
    QTimer::singleShot(int(ms), &loop, [&] { loop.exit(0); });
    return loop.exec() == 1 || !done;
}

// A library with amplifiers on bus "bench", the amplifiers pumped by a 1 ms timer.
struct Rig
{
    std::unique_ptr<CRemoteDriver> remote;
    std::unique_ptr<CCanLib> lib;
    std::vector<std::unique_ptr<CCanInterface>> interfaces;
    std::vector<std::unique_ptr<SimulatedCanAmp>> amps;
    QTimer pump;
    quint16 lastId = 0;

    Rig()
    {
        remote = std::make_unique<CRemoteDriver>();
        remote->setDeviceAccessLevel(1);
        lib = std::make_unique<CCanLib>(remote.get(), KessenFixture::pluginFolder());
        QObject::connect(
            lib.get(), &CCanLib::requestNewDeviceId, lib.get(),
            [this](quint16 &id) { id = ++lastId; }, Qt::DirectConnection);
        pump.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pump, &QTimer::timeout, [this] {
            for (auto &amp : amps)
                amp->pump();
        });
        pump.start(1);
    }
    ~Rig()
    {
        pump.stop();
        lib.reset();
        interfaces.clear();
        remote.reset();
        VirtualCanBus::resetAll();
    }
    // Opens channel 1 with count amplifiers (ids 1..count), each with ten polled-object
    // values, and waits until every one is known; the ident scan is then switched off.
    bool open(int count, bool scan = true)
    {
        QList<quint32> keys;
        for (int i = 0; i < count; ++i) {
            SimulatedCanAmp::Config config;
            config.id = quint8(1 + i);
            config.random1 = quint8(0x30 + i);
            amps.push_back(std::make_unique<SimulatedCanAmp>(config));
            SimulatedCanAmp &amp = *amps.back();
            amp.setObject(0x0801, { 1, 2, { QByteArray::fromHex("0005") }, 0 });
            amp.setObject(0x0802, { 1, 4, { QByteArray::fromHex("00000010") }, 0 });
            QList<QByteArray> table;
            for (int r = 0; r < 9; ++r)
                table << QByteArray(1, char(r));
            amp.setObject(0x0804, { 9, 1, table, 0 });
            amp.attach(QStringLiteral("bench"));
            keys << CanDevice::CCanDeviceAddress(amp.canAddress(), 1).key();
        }
        if (addLoopInterface(*lib, interfaces, QStringLiteral("loop1"), QStringLiteral("bench"))
            != IfcChannel(1))
            return false;
        if (!scan) {
            CCanLib::CLocker lock(lib.get());
            return lib->interfaceList().open(IfcChannel(1)) == 0;
        }
        if (!openScanning(*lib) || !runLoop(30000, [&] { return devicesKnown(*lib, keys, false); }))
            return false;
        CCanLib::CLocker lock(lib.get());
        lib->deviceList().setAutoScanning(false, CanDevice::IdentNormal);
        return true;
    }
    // The ten object keys of amplifier i.
    QList<quint64> objectKeys(int i)
    {
        const quint32 device = CanDevice::CCanDeviceAddress(amps.at(i)->canAddress(), 1).key();
        QList<quint64> keys { Object::CObjectAddress(device, 0x0801, 0).m_key,
                              Object::CObjectAddress(device, 0x0802, 0).m_key };
        for (quint16 r = 0; r < 8; ++r)
            keys << Object::CObjectAddress(device, 0x0804, r).m_key;
        CCanLib::CLocker lock(lib.get());
        for (quint64 key : qAsConst(keys))
            lib->objectList().append(key);
        return keys;
    }
};

// A level reply of an amplifier for object 0x0801.
CanFrame levelReply(const SimulatedCanAmp &amp, quint16 value)
{
    return CanFrame::make(quint16(0x400 | amp.canAddress()),
                          { 0x01, 0x08, 0x01, quint8(value >> 8), quint8(value) });
}

void latency()
{
    Rig rig;
    if (!rig.open(1)) {
        out() << "latency: set-up failed\n";
        return;
    }
    const quint64 level = rig.objectKeys(0).first();
    const int node = VirtualCanBus::attachNode(QStringLiteral("bench"), QStringLiteral("sender"));
    QElapsedTimer clock;
    clock.start();
    qint64 sentNs = -1;
    QVector<double> latencies;
    QObject::connect(rig.lib.get(), &CCanLib::receivedNewValue, rig.lib.get(),
                     [&](qulonglong key) {
                         if (key == level && sentNs >= 0) {
                             latencies << double(clock.nsecsElapsed() - sentNs) / 1e6;
                             sentNs = -1;
                         }
                     });
    // The bare timer, in the same loop.
    QVector<double> ticks;
    qint64 lastTick = -1;
    QTimer bare;
    bare.setTimerType(Qt::PreciseTimer);
    QObject::connect(&bare, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        if (lastTick >= 0)
            ticks << double(now - lastTick) / 1e6;
        lastTick = now;
    });
    bare.start(1);
    // A new value every 10 ms (a frame still on its way is counted as lost).
    int sent = 0;
    quint16 value = 1;
    QTimer sender;
    sender.setTimerType(Qt::PreciseTimer);
    QObject::connect(&sender, &QTimer::timeout, [&] {
        sentNs = clock.nsecsElapsed();
        VirtualCanBus::send(node, levelReply(*rig.amps.front(), value++));
        ++sent;
    });
    sender.start(10);
    runLoop(20000, [&] { return sent >= 1000; });
    sender.stop();
    bare.stop();
    QVector<double> jitter;
    for (double t : qAsConst(ticks))
        jitter << std::abs(t - 1.0);
    out() << "latency: " << latencies.size() << " of " << sent
          << " values: median " << percentile(latencies, 0.5) << " ms, p99 "
          << percentile(latencies, 0.99) << " ms, max " << percentile(latencies, 1.0) << " ms\n";
    out() << "bare 1 ms precise timer: " << ticks.size() << " ticks: interval median "
          << percentile(ticks, 0.5) << " ms, |jitter| median " << percentile(jitter, 0.5)
          << " ms, p99 " << percentile(jitter, 0.99) << " ms\n";
    VirtualCanBus::detachNode(node);
}

void receiveRate()
{
    Rig rig;
    if (!rig.open(1)) {
        out() << "rate: set-up failed\n";
        return;
    }
    const QList<quint64> keys = rig.objectKeys(0);
    std::atomic<int> read { 0 };
    QObject::connect(
        rig.lib.get(), &CCanLib::canMessageRead, rig.lib.get(),
        [&read, id = 0x400 | rig.amps.front()->canAddress()](const CCanRxMessage &msg) {
            read += msg.canId.id() == id && msg.data[0] == 0x01 && msg.data[1] == 0x08;
        },
        Qt::DirectConnection);
    int values = 0;
    QObject::connect(rig.lib.get(), &CCanLib::receivedNewValue, rig.lib.get(),
                     [&values](qulonglong) { ++values; });
    const int node = VirtualCanBus::attachNode(QStringLiteral("bench"), QStringLiteral("sender"));
    for (const int rate : { 1000, 2000, 4000, 8000, 16000 }) {
        read = 0;
        values = 0;
        int sent = 0;
        quint16 value = 0;
        QElapsedTimer clock;
        clock.start();
        QTimer sender;
        sender.setTimerType(Qt::PreciseTimer);
        // Catch up with the rate each millisecond.
        QObject::connect(&sender, &QTimer::timeout, [&] {
            const qint64 due = clock.elapsed() * rate / 1000;
            while (sent < due) {
                VirtualCanBus::send(node, levelReply(*rig.amps.front(), value++));
                ++sent;
            }
        });
        sender.start(1);
        runLoop(3000);
        sender.stop();
        const double seconds = double(clock.elapsed()) / 1000;
        runLoop(500, [&] { return read.load() >= sent; });
        out() << "rate " << rate << "/s: sent " << sent << " (" << int(sent / seconds)
              << "/s), read " << read.load() << ", lost " << sent - read.load()
              << ", values announced " << values << "\n";
        out().flush();
    }
    VirtualCanBus::detachNode(node);
}

void idle()
{
    Rig rig;
    if (!rig.open(0, false)) {
        out() << "idle: set-up failed\n";
        return;
    }
    rig.pump.stop();
    const double before = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runLoop(10000);
    const double cpu = cpuSeconds() - before;
    const double seconds = double(wall.elapsed()) / 1000;
    out() << "idle, one interface open: " << cpu << " s CPU over " << seconds << " s ("
          << 100.0 * cpu / seconds << " % of one core)\n";
}

void pollPeriods()
{
    Rig rig;
    if (!rig.open(20)) {
        out() << "poll: set-up failed\n";
        return;
    }
    QList<quint64> keys;
    for (int i = 0; i < 20; ++i)
        keys += rig.objectKeys(i);
    const int spy = VirtualCanBus::attachNode(QStringLiteral("bench"), QStringLiteral("spy"));
    const double frameRate = 5.0 / 0.031;
    for (const bool automatic : { false, true }) {
        rig.lib->interfaceSetParams(CCanInterfaceParams(
            CanMaster0, 100,
            automatic ? CCanInterfaceParams::TxAuto : CCanInterfaceParams::TxFixed, 5, 31));
        for (const int count : { 10, 50, 100, 200 }) {
            rig.lib->stopPolling();
            for (int i = 0; i < keys.size(); ++i)
                rig.lib->activatePolling(Object::CObjectAddress(keys.at(i)),
                                         i < count ? Object::CObject::PollCyclic
                                                   : Object::CObject::PollOff);
            rig.lib->startPolling();
            runLoop(2000);
            VirtualCanBus::take(spy);
            const qint64 measureMs = 8000;
            runLoop(measureMs);
            QHash<QByteArray, int> requests;
            for (const auto &record : VirtualCanBus::take(spy)) {
                if (record.origin == QStringLiteral("loop1") && (record.frame.data[0] & 3) == 1)
                    ++requests[QByteArray::number(record.frame.id)
                               + QByteArray(reinterpret_cast<const char *>(
                                                record.frame.data.data()),
                                            record.frame.length)];
            }
            QVector<double> periods;
            for (int n : qAsConst(requests))
                periods << double(measureMs) / n;
            CCanInterfaceParams params;
            rig.lib->interfaceList().params(IfcChannel(1), params);
            const double bound = qMax(500.0, 1000.0 * count / frameRate);
            const double boundNow = params.maxFramesPerWindow == 0
                ? 0
                : qMax(500.0, double(count) * params.windowMs / params.maxFramesPerWindow);
            out() << (automatic ? "auto " : "fixed") << " pacing, " << count
                  << " objects: period median " << percentile(periods, 0.5) << " ms, max "
                  << percentile(periods, 1.0) << " ms, objects polled " << periods.size()
                  << "; bound at 5/31 ms " << bound << " ms; window now "
                  << params.maxFramesPerWindow << "/" << params.windowMs << " ms (bound "
                  << boundNow << " ms)\n";
            out().flush();
        }
    }
    rig.lib->stopPolling();
    VirtualCanBus::detachNode(spy);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!KessenFixture::install())
        return 1;
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const std::pair<const char *, void (*)()> sections[] = {
        { "latency", latency }, { "rate", receiveRate }, { "idle", idle }, { "poll", pollPeriods }
    };
    for (const auto &section : sections) {
        if (only.isEmpty() || only == QLatin1String(section.first)) {
            section.second();
            out().flush();
        }
    }
    KessenFixture::uninstall();
    return 0;
}
