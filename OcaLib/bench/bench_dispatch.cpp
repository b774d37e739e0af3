// Value dispatch of the device list: N properties changing at 20 Hz on a worker thread,
// carried to the main thread by the coalescing dispatch table (at most 2 keys per 1 ms run)
// against one queued signal per change. Emissions per second, staleness (first undelivered
// change to emission) and coalescing ratio (changes per emission).

#include "COcaDeviceList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <vector>

using namespace quorvel::RemLib::OcaLib;
using quorvel::CoreLib::DataTypes::CRemId;

namespace {
constexpr int RunMs = 2000;
constexpr int PeriodMs = 50; // 20 Hz

struct Result
{
    double perSecond = 0;
    double p50 = 0;
    double p99 = 0;
    double max = 0;
    double ratio = 0;
};

Result summarise(std::vector<qint64> &staleNs, qint64 changes, double seconds)
{
    Result r;
    if (staleNs.empty()) {
        return r;
    }
    std::sort(staleNs.begin(), staleNs.end());
    const auto at = [&](double q) { return staleNs[std::size_t(q * double(staleNs.size() - 1))] / 1e6; };
    r.perSecond = double(staleNs.size()) / seconds;
    r.p50 = at(0.5);
    r.p99 = at(0.99);
    r.max = staleNs.back() / 1e6;
    r.ratio = double(changes) / double(staleNs.size());
    return r;
}

// Drives the worker for RunMs while the main loop spins; returns the number of changes.
qint64 drive(int properties, const std::function<void(int)> &change)
{
    std::atomic<bool> stop { false };
    std::atomic<qint64> changes { 0 };
    std::unique_ptr<QThread> worker(QThread::create([&] {
        QElapsedTimer tick;
        tick.start();
        while (!stop) {
            for (int i = 0; i < properties; ++i) {
                change(i);
                ++changes;
            }
            const qint64 next = (tick.elapsed() / PeriodMs + 1) * PeriodMs;
            QThread::msleep(ulong(std::max<qint64>(1, next - tick.elapsed())));
        }
    }));
    QElapsedTimer clock;
    clock.start();
    worker->start();
    while (clock.elapsed() < RunMs) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    stop = true;
    worker->wait();
    QCoreApplication::processEvents();
    return changes;
}

Result viaDispatch(int properties)
{
    COcaDeviceList list(nullptr, nullptr);
    QObject::connect(&list, &COcaDeviceList::requestNewDeviceId, [](DeviceUniqueId &id) { id = 1; });
    COcaDeviceIdent ident;
    ident.m_guid = 0xA7000009;
    ident.m_remId = CRemId(1, 5);
    DeviceUniqueId id = 0;
    list.add(COcaDeviceAddress(ident.m_remId, IFC_First), ident, id, OcaDeviceSourceFound);

    QElapsedTimer epoch;
    epoch.start();
    std::vector<std::atomic<qint64>> firstPending(std::size_t(properties) + 1);
    std::vector<qint64> stale;
    QObject::connect(&list, &COcaDeviceList::deviceValueChanged,
                     [&](DeviceUniqueId, uint ono, const QVariant &) {
                         const qint64 since = firstPending[ono].exchange(0);
                         if (since != 0) {
                             stale.push_back(epoch.nsecsElapsed() - since);
                         }
                     });
    QTimer dispatch;
    dispatch.setInterval(1);
    QObject::connect(&dispatch, &QTimer::timeout,
                     [&list] { QMetaObject::invokeMethod(&list, "onDispatchRx", Qt::DirectConnection); });
    dispatch.start();
    const qint64 changes = drive(properties, [&](int i) {
        const uint ono = uint(i + 1);
        qint64 none = 0;
        firstPending[ono].compare_exchange_strong(none, epoch.nsecsElapsed());
        list.onDeviceValueChanged(1, ono, QVariant(i));
    });
    return summarise(stale, changes, RunMs / 1000.0);
}

// One queued signal per change, carrying its own send time.
class Emitter : public QObject
{
    Q_OBJECT
signals:
    void changed(uint ono, qint64 sentNs);
};

Result viaQueuedSignals(int properties)
{
    QElapsedTimer epoch;
    epoch.start();
    Emitter emitter;
    std::vector<qint64> stale;
    QObject receiver;
    QObject::connect(&emitter, &Emitter::changed, &receiver,
                     [&](uint, qint64 sent) { stale.push_back(epoch.nsecsElapsed() - sent); },
                     Qt::QueuedConnection);
    const qint64 changes =
        drive(properties, [&](int i) { emit emitter.changed(uint(i + 1), epoch.nsecsElapsed()); });
    return summarise(stale, changes, RunMs / 1000.0);
}

void print(const char *how, int properties, const Result &r)
{
    std::printf("%-14s %5d props  %9.0f emissions/s  staleness p50 %8.2f ms  p99 %8.2f ms  "
                "max %8.2f ms  coalescing %6.2f\n",
                how, properties, r.perSecond, r.p50, r.p99, r.max, r.ratio);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    registerOcaLibMetaTypes();
    for (int properties : { 200, 2000 }) {
        print("dispatch", properties, viaDispatch(properties));
        print("queued/change", properties, viaQueuedSignals(properties));
    }
    return 0;
}

#include "bench_dispatch.moc"
