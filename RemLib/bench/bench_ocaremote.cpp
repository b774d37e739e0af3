// Values through the OCA module: 64 offline devices x 40 properties at 10 Hz (25,600 values
// per second) emitted as the layer's deviceValueChanged from a worker thread, counted at the
// module's devicePropertyChanged; with the main thread's CPU share and the largest backlog of
// the event queue. The floor is the same signal queued to an empty receiver in the same run.
// Usage: havrel-oca-bench [seconds per run, default 30]
#include "COcaLib.h"
#include "CRemoteDriver.h"
#include "OcaLib/COcaRemote.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <memory>

using namespace quorvel::RemLib;
using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {
constexpr int kDevices = 64;
constexpr int kProperties = 40;
constexpr int kTickMs = 100;

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

struct Result
{
    double perSecond = 0;
    double cpuShare = 0;
    long maxBacklog = 0;
};

// Emits every property of every device once per tick from a worker thread for the given
// time; the main thread counts arrivals through count.
Result run(const QList<DeviceUniqueId> &ids, int seconds, std::atomic<long> &arrived)
{
    std::atomic<long> emitted { 0 };
    std::atomic<bool> stop { false };
    arrived = 0;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        QElapsedTimer clock;
        clock.start();
        qint64 next = 0;
        double value = 0;
        while (!stop.load()) {
            for (DeviceUniqueId id : ids) {
                for (int p = 0; p < kProperties; ++p) {
                    CMonitorPropertyData data;
                    data.setPropertyName(QStringLiteral("Config_PotiLevel"));
                    data.setChannelNumber(1 + p % 4);
                    data.setRecordNumber(p / 4);
                    COcaObjectNumber ono;
                    ono.setType(1);
                    ono.setBoxNumber(2);
                    ono.setObjectNumber(0x59);
                    ono.setChannelNumber(unsigned(1 + p % 4));
                    ono.setRecordNumber(unsigned(p / 4));
                    emit COcaLib::instance()->deviceValueChanged(id, data, ono, value);
                    ++emitted;
                }
            }
            value += 0.5;
            next += kTickMs;
            const qint64 wait = next - clock.elapsed();
            if (wait > 0)
                QThread::msleep(unsigned(wait));
        }
    }));
    Result result;
    const double cpuStart = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    worker->start();
    QEventLoop loop;
    QTimer sample;
    QObject::connect(&sample, &QTimer::timeout, &loop, [&] {
        result.maxBacklog = std::max(result.maxBacklog, emitted.load() - arrived.load());
        if (wall.elapsed() >= seconds * 1000LL)
            loop.quit();
    });
    sample.start(10);
    loop.exec();
    stop = true;
    worker->wait();
    const double elapsed = double(wall.elapsed()) / 1000.0;
    result.cpuShare = (threadCpuSeconds() - cpuStart) / elapsed;
    result.perSecond = double(arrived.load()) / elapsed;
    // Drain what is still queued before the next run.
    QElapsedTimer drain;
    drain.start();
    while (arrived.load() < emitted.load() && drain.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return result;
}

void print(const char *name, const Result &r)
{
    std::printf("%-8s %10.0f values/s  main-thread CPU %5.1f %%  largest backlog %ld\n", name,
                r.perSecond, r.cpuShare * 100.0, r.maxBacklog);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    RemoteDriver::CRemoteDriver driver;
    COcaRemote remote(&driver);
    if (COcaLib::instance() == nullptr) {
        std::fprintf(stderr, "havrel-oca-bench: the OCA layer did not start\n");
        return 1;
    }
    QList<DeviceUniqueId> ids;
    CRemId remId(1, 1);
    for (int i = 0; i < kDevices; ++i, remId.increment(CRemId::RemIdMode::RemId)) {
        CDeviceInfo info { QString(), quorvel::CoreLib::DeviceType::Pessa };
        info.source = DS_Offline;
        DeviceUniqueId id = 0;
        if (remote.addDevice(remId, info, id) == 0)
            ids << id;
    }
    std::printf("%d devices x %d properties every %d ms for %d s per run\n", int(ids.size()),
                kProperties, kTickMs, seconds);

    std::atomic<long> arrived { 0 };
    QObject::connect(&remote, &ARemoteModule::devicePropertyChanged, &remote,
                     [&arrived] { ++arrived; });
    print("module", run(ids, seconds, arrived));

    // Floor: the layer's signal queued to an empty receiver, the module taken off it.
    QObject::disconnect(COcaLib::instance(), &COcaLib::deviceValueChanged, &remote, nullptr);
    QObject floor;
    QObject::connect(COcaLib::instance(), &COcaLib::deviceValueChanged, &floor,
                     [&arrived] { ++arrived; });
    print("floor", run(ids, seconds, arrived));
    return 0;
}
