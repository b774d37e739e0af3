#include "HostInterfaceFixture.h"
#include "IOcfEventSemaphore.h"
#include "IOcfMutex.h"
#include "IOcfThread.h"
#include "IOcfTimer.h"
#include "LinuxOcfEventSemaphore.h"
#include "LinuxOcfLogger.h"
#include "LinuxOcfMutex.h"
#include "LinuxOcfThread.h"
#include "LinuxOcfTimer.h"
#include "OcfHostInterface.h"
#include "OcfHostInterfaceEventHelper.h"
#include "OcfPlatformEvents.h"
#include "TsanQtSuppressions.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

qint64 msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

// Polls until the condition holds or the bound passes.
template<typename Condition> bool waitFor(Condition condition, int boundMs = 5000)
{
    const Clock::time_point start = Clock::now();
    while (!condition()) {
        if (msSince(start) > boundMs) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Records when each callback started; optionally works for a while in the callback.
class RecordingElapse : public IOcfTimer::IOcfTimerElapse
{
public:
    explicit RecordingElapse(int workMs = 0)
        : m_workMs(workMs)
    { }
    void OnTimerElapsed(void *context) override
    {
        inCallback.store(true);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_times.push_back(Clock::now());
            lastContext = context;
        }
        if (m_workMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(m_workMs));
        }
        inCallback.store(false);
    }
    std::vector<Clock::time_point> times() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_times;
    }
    int count() const { return static_cast<int>(times().size()); }

    std::atomic<bool> inCallback { false };
    void *lastContext = nullptr;

private:
    int m_workMs;
    mutable std::mutex m_mutex;
    std::vector<Clock::time_point> m_times;
};

class Body : public IOcfThread::IOcfThreadStart
{
public:
    explicit Body(int runMs)
        : m_runMs(runMs)
    { }
    void OnThreadExecute() override
    {
        started.store(true);
        std::this_thread::sleep_for(std::chrono::milliseconds(m_runMs));
        finished.store(true);
    }
    std::atomic<bool> started { false };
    std::atomic<bool> finished { false };

private:
    int m_runMs;
};

// Runs until released.
class HeldBody : public IOcfThread::IOcfThreadStart
{
public:
    void OnThreadExecute() override
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_released.wait(lock, [this] { return m_release; });
    }
    void release()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_release = true;
        }
        m_released.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_released;
    bool m_release = false;
};

// The system call a thread of this process is blocked in; -1 while it runs.
long blockingSyscallOf(long tid)
{
    std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    if (!(file >> number)) {
        return -1;
    }
    return number;
}

// Terminates and releases its own timer from inside the callback, then starts a new one.
class ReplacingElapse : public IOcfTimer::IOcfTimerElapse
{
public:
    void OnTimerElapsed(void *) override
    {
        OcfHostInterface *host = OcfHostInterface::GetInstance();
        if (first != nullptr) {
            IOcfTimer *own = first;
            first = nullptr;
            own->Stop();
            own->Terminate();
            host->ReleaseTimer(own);
            second = host->RetrieveTimer();
            second->Initialize(false, 20, *this);
            second->Start(nullptr);
        } else {
            secondFired.store(true);
        }
    }
    IOcfTimer *first = nullptr;
    IOcfTimer *second = nullptr;
    std::atomic<bool> secondFired { false };
};
} // namespace

class TestHostThreading : public QObject
{
    Q_OBJECT

private slots:
    void semaphoreAutoResetAndTimeouts()
    {
        HostInterfaceFixture fixture;
        LinuxOcfEventSemaphore semaphore;
        QVERIFY(semaphore.Signal());
        QVERIFY(semaphore.Signal()); // still one signal
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(semaphore.Wait(1000));
        QVERIFY(!semaphore.Wait(0));
        QVERIFY(elapsed.elapsed() < 500);
        elapsed.restart();
        QVERIFY(!semaphore.Wait(300));
        QVERIFY(elapsed.elapsed() >= 295);
        QVERIFY(elapsed.elapsed() < 3000);
        QVERIFY(!semaphore.Wait(-2));
        QVERIFY(fixture.sink().contains("timeout=-2 not recognized in Wait for EventSemaphore."));
    }

    void semaphoreWakesWaiterOnOtherThread()
    {
        LinuxOcfEventSemaphore semaphore;
        std::atomic<int> woken { 0 };
        std::thread waiter([&] {
            if (semaphore.Wait(-1)) {
                ++woken;
            }
            if (semaphore.Wait(5000)) {
                ++woken;
            }
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        QVERIFY(semaphore.Signal());
        QVERIFY(waitFor([&] { return woken.load() == 1; }));
        QVERIFY(semaphore.Signal());
        waiter.join();
        QCOMPARE(woken.load(), 2);
    }

    void mutexExcludes()
    {
        LinuxOcfMutex mutex;
        int counter = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&] {
                for (int i = 0; i < 2000; ++i) {
                    mutex.Take();
                    ++counter;
                    mutex.Release();
                }
            });
        }
        for (std::thread &thread : threads) {
            thread.join();
        }
        QCOMPARE(counter, 8000);
    }

    void threadRunsBodyOnlyAfterStart()
    {
        HostInterfaceFixture fixture;
        LinuxOcfThread thread;
        QVERIFY(!thread.Start());
        QVERIFY(fixture.sink().contains("Trying to start an uninitialized thread"));
        QVERIFY(!thread.Join(10));
        Body body(10);
        QVERIFY(thread.Initialize(body));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        QVERIFY(!body.started.load());
        QVERIFY(thread.Start());
        QVERIFY(thread.Join(-1));
        QVERIFY(body.finished.load());
        thread.Terminate();
        // Parked and never started: Terminate ends it without the body.
        Body parked(0);
        QVERIFY(thread.Initialize(parked));
        thread.Terminate();
        QVERIFY(!parked.started.load());
    }

    // A body's name is the thread's name as /proc shows it, cut to what the kernel keeps; a body
    // without one keeps the process's.
    void threadRunsUnderItsBodysName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("named") << QByteArray("OCA handler") << QByteArray("OCA handler");
        QTest::newRow("long") << QByteArray("a name of twenty chars") << QByteArray("a name of twent");
        QTest::newRow("unnamed") << QByteArray() << QByteArray();
    }

    void threadRunsUnderItsBodysName()
    {
        QFETCH(QByteArray, name);
        QFETCH(QByteArray, shown);
        class Named : public IOcfThread::IOcfThreadStart
        {
        public:
            explicit Named(const QByteArray &name)
                : m_name(name)
            { }
            void OnThreadExecute() override
            {
                char own[16] = {};
                prctl(PR_GET_NAME, own, 0, 0, 0);
                seen = QByteArray(own);
            }
            const char *GetThreadName() const override
            {
                return m_name.isEmpty() ? nullptr : m_name.constData();
            }
            QByteArray seen;

        private:
            QByteArray m_name;
        } body(name);
        char process[16] = {};
        prctl(PR_GET_NAME, process, 0, 0, 0);
        LinuxOcfThread thread;
        QVERIFY(thread.Initialize(body));
        QVERIFY(thread.Start());
        QVERIFY(thread.Join(-1));
        QCOMPARE(body.seen, shown.isEmpty() ? QByteArray(process) : shown);
    }

    void joinTimesOut()
    {
        LinuxOcfThread thread;
        Body body(600);
        QVERIFY(thread.Initialize(body));
        QVERIFY(thread.Start());
        QElapsedTimer elapsed;
        elapsed.start();
        QVERIFY(!thread.Join(100));
        QVERIFY(elapsed.elapsed() >= 95);
        QVERIFY(elapsed.elapsed() < 550);
        QVERIFY(!body.finished.load());
        QVERIFY(thread.Join(-1));
        QVERIFY(body.finished.load());
    }

    // A join waits on the thread's end itself, not in rounds of sleeps: it returns as the
    // body returns. Seen by what the joining thread is blocked in while the body runs.
    void joinWaitsForTheEnd_data()
    {
        QTest::addColumn<int>("timeoutMs");
        QTest::newRow("no limit") << -1;
        QTest::newRow("limit") << 60000;
    }

    void joinWaitsForTheEnd()
    {
        QFETCH(int, timeoutMs);
        LinuxOcfThread thread;
        HeldBody body;
        QVERIFY(thread.Initialize(body));
        QVERIFY(thread.Start());
        std::atomic<long> joinerTid { 0 };
        std::atomic<int> joined { 0 }; // 1 joined, 2 failed
        std::thread joiner([&] {
            joinerTid.store(syscall(SYS_gettid));
            joined.store(thread.Join(timeoutMs) ? 1 : 2);
        });
        long blockedIn = -1;
        const bool blocked = waitFor([&] {
            const long tid = joinerTid.load();
            blockedIn = tid == 0 ? -1 : blockingSyscallOf(tid);
            return blockedIn == SYS_futex || blockedIn == SYS_clock_nanosleep
                   || blockedIn == SYS_nanosleep;
        });
        body.release();
        joiner.join();
        QVERIFY(blocked);
        QCOMPARE(blockedIn, long(SYS_futex));
        QCOMPARE(joined.load(), 1);
    }

    void sleepAndTickCount()
    {
        QElapsedTimer elapsed;
        elapsed.start();
        IOcfThread::ThreadSleep(-3);
        IOcfThread::ThreadSleep(0);
        QVERIFY(elapsed.elapsed() < 50);
        const std::uint32_t first = IOcfTimer::GetTimerTickCount();
        IOcfThread::ThreadSleep(50);
        const std::uint32_t second = IOcfTimer::GetTimerTickCount();
        QVERIFY(second - first >= 49);
        QVERIFY(second - first < 500);
    }

    void timerFirstFiringAfterOneInterval()
    {
        RecordingElapse elapse;
        LinuxOcfTimer timer;
        QVERIFY(!timer.Initialize(true, 0, elapse));
        QVERIFY(timer.Initialize(true, 100, elapse));
        QVERIFY(!timer.IsRunning());
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QCOMPARE(elapse.count(), 0); // parked until started
        int context = 0;
        const Clock::time_point start = Clock::now();
        QVERIFY(timer.Start(&context));
        QVERIFY(timer.IsRunning());
        QVERIFY(waitFor([&] { return elapse.count() >= 1; }));
        const qint64 first =
            std::chrono::duration_cast<std::chrono::milliseconds>(elapse.times()[0] - start)
                .count();
        QVERIFY2(first >= 99 && first < 400, qPrintable(QString::number(first)));
        QCOMPARE(elapse.lastContext, static_cast<void *>(&context));
        timer.Terminate();
        QVERIFY(!timer.IsRunning());
    }

    void periodicTimerDoesNotDrift()
    {
        // Each callback works 30 ms: a schedule anchored on the callback's end would
        // space the firings 80 ms apart.
        RecordingElapse elapse(30);
        LinuxOcfTimer timer;
        QVERIFY(timer.Initialize(true, 50, elapse));
        timer.Start(nullptr);
        QVERIFY(waitFor([&] { return elapse.count() >= 10; }));
        timer.Terminate();
        const auto times = elapse.times();
        const double gap =
            std::chrono::duration<double, std::milli>(times[9] - times[0]).count() / 9;
        QVERIFY2(gap >= 49 && gap < 65, qPrintable(QString::number(gap)));
    }

    void stopAndStartWithinOneInterval()
    {
        RecordingElapse elapse;
        LinuxOcfTimer timer;
        QVERIFY(timer.Initialize(true, 200, elapse));
        const Clock::time_point start = Clock::now();
        timer.Start(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        QVERIFY(timer.Stop());
        QVERIFY(!timer.IsRunning());
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        QVERIFY(timer.Start(nullptr));
        QVERIFY(waitFor([&] { return elapse.count() >= 2; }));
        timer.Terminate();
        const auto times = elapse.times();
        const qint64 first =
            std::chrono::duration_cast<std::chrono::milliseconds>(times[0] - start).count();
        const qint64 second =
            std::chrono::duration_cast<std::chrono::milliseconds>(times[1] - start).count();
        // The original schedule goes on: 200 and 400 ms after the first Start.
        QVERIFY2(first >= 199 && first < 350, qPrintable(QString::number(first)));
        QVERIFY2(second >= 399 && second < 550, qPrintable(QString::number(second)));
    }

    void stopTakesEffectAndStartBeginsNewCycle()
    {
        RecordingElapse elapse;
        LinuxOcfTimer timer;
        QVERIFY(timer.Initialize(true, 60, elapse));
        QVERIFY(timer.Stop()); // before the first Start
        timer.Start(nullptr);
        QVERIFY(waitFor([&] { return elapse.count() >= 1; }));
        timer.Stop();
        const int atStop = elapse.count();
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        // At most the firing that was already under way.
        QVERIFY(elapse.count() <= atStop + 1);
        const int parked = elapse.count();
        const Clock::time_point restart = Clock::now();
        timer.Start(nullptr);
        QVERIFY(waitFor([&] { return elapse.count() > parked; }));
        const qint64 next =
            std::chrono::duration_cast<std::chrono::milliseconds>(elapse.times()[parked] - restart)
                .count();
        QVERIFY2(next >= 59 && next < 250, qPrintable(QString::number(next)));
        timer.Terminate();
    }

    void oneShotFiresOncePerStart()
    {
        RecordingElapse elapse;
        LinuxOcfTimer timer;
        QVERIFY(timer.Initialize(false, 40, elapse));
        timer.Start(nullptr);
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        QCOMPARE(elapse.count(), 1);
        QVERIFY(timer.IsRunning());
        timer.Stop();
        std::this_thread::sleep_for(std::chrono::milliseconds(100)); // past the next wake-up
        timer.Start(nullptr);
        QVERIFY(waitFor([&] { return elapse.count() == 2; }));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        QCOMPARE(elapse.count(), 2);
        timer.Terminate();
    }

    void reinitialisedTimerUsesNewInterval()
    {
        RecordingElapse elapse;
        LinuxOcfTimer timer;
        QVERIFY(timer.Initialize(true, 1000, elapse));
        timer.Start(nullptr);
        timer.Stop();
        timer.Terminate();
        QVERIFY(timer.Initialize(true, 30, elapse));
        const Clock::time_point start = Clock::now();
        timer.Start(nullptr);
        QVERIFY(waitFor([&] { return elapse.count() >= 1; }));
        QVERIFY(std::chrono::duration_cast<std::chrono::milliseconds>(elapse.times()[0] - start)
                    .count() < 500);
        timer.Terminate();
    }

    void noCallbackAfterTerminate()
    {
        RecordingElapse elapse(3);
        LinuxOcfTimer timer;
        QVERIFY(timer.Initialize(true, 1, elapse));
        timer.Start(nullptr);
        QVERIFY(waitFor([&] { return elapse.count() >= 5; }));
        timer.Terminate();
        QVERIFY(!elapse.inCallback.load());
        const int count = elapse.count();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QCOMPARE(elapse.count(), count);
        QVERIFY(!timer.Start(nullptr));
    }

    void controlFromAnotherThreadDuringTerminate()
    {
        RecordingElapse elapse;
        LinuxOcfTimer timer;
        QVERIFY(timer.Initialize(true, 1, elapse));
        std::atomic<bool> done { false };
        std::thread controller([&] {
            while (!done.load()) {
                timer.Start(nullptr);
                timer.IsRunning();
                timer.Stop();
            }
        });
        for (int i = 0; i < 20; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            timer.Terminate();
            QVERIFY(timer.Initialize(true, 1, elapse));
        }
        done.store(true);
        controller.join();
        timer.Terminate();
        QVERIFY(!timer.IsRunning());
    }

    void stopDoesNotWaitForTheCallback()
    {
        std::mutex shared;
        class Locking : public IOcfTimer::IOcfTimerElapse
        {
        public:
            explicit Locking(std::mutex &mutex)
                : m_mutex(mutex)
            { }
            void OnTimerElapsed(void *) override
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                ++calls;
            }
            std::atomic<int> calls { 0 };

        private:
            std::mutex &m_mutex;
        } locking(shared);
        LinuxOcfTimer timer;
        timer.Initialize(true, 5, locking);
        timer.Start(nullptr);
        QVERIFY(waitFor([&] { return locking.calls.load() > 0; }));
        {
            std::lock_guard<std::mutex> lock(shared);
            std::this_thread::sleep_for(std::chrono::milliseconds(20)); // callback now blocked
            QVERIFY(timer.Stop());
            QVERIFY(timer.Start(nullptr));
        }
        timer.Terminate();
    }

    void terminateAndReleaseFromInsideCallback()
    {
        HostInterfaceFixture fixture;
        ReplacingElapse elapse;
        OcfHostInterface *host = OcfHostInterface::GetInstance();
        elapse.first = host->RetrieveTimer();
        QVERIFY(elapse.first != nullptr);
        QVERIFY(elapse.first->Initialize(true, 20, elapse));
        elapse.first->Start(nullptr);
        QVERIFY(waitFor([&] { return elapse.secondFired.load(); }));
        elapse.second->Terminate();
        host->ReleaseTimer(elapse.second);
        QCOMPARE(host->GetTimerPool()->GetCreatedCount(), 0u);
    }

    void eventQueueTakesConcurrentProducers()
    {
        class Counting : public OcfHostInterfaceEventHelper::IEventHandler
        {
        public:
            void HandleEvent(std::int32_t, const std::uint8_t *data) override
            {
                sum += data[0];
                ++count;
            }
            long sum = 0;
            int count = 0;
        } counting;
        QVERIFY(OcfHostInterfaceEventHelper::RegisterEventHandler(77, counting));
        std::vector<std::thread> producers;
        for (int t = 0; t < 4; ++t) {
            producers.emplace_back([] {
                for (int i = 0; i < 500; ++i) {
                    const std::uint8_t data[OcfPlatformEventDataSize] = { 1 };
                    SelectAddEvent(77, sizeof(data), data);
                }
            });
        }
        const Clock::time_point start = Clock::now();
        while (counting.count < 2000 && msSince(start) < 10000) {
            OcfHostInterfaceEventHelper::HandleEvents(SelectPendingEventCount());
        }
        for (std::thread &producer : producers) {
            producer.join();
        }
        OcfHostInterfaceEventHelper::HandleEvents(SelectPendingEventCount());
        QCOMPARE(counting.count, 2000);
        QCOMPARE(counting.sum, 2000L);
        OcfHostInterfaceEventHelper::UnregisterEventHandler(77, counting);
    }

    void loggerLinesNeverInterleave()
    {
        LinuxOcfLogger logger;
        RecordingLogSink sink;
        logger.AddLogger(sink);
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&logger, t] {
                for (int i = 0; i < 200; ++i) {
                    logger.LogMessage(10, "Error:", "f.cpp", 1, "thread %d line %d", t, i);
                }
            });
        }
        logger.SetLogLevel(20);
        for (std::thread &thread : threads) {
            thread.join();
        }
        const auto entries = sink.entries();
        QCOMPARE(entries.size(), std::size_t(800));
        for (const RecordingLogSink::Entry &entry : entries) {
            QVERIFY(QString::fromStdString(entry.line)
                        .contains(QRegularExpression(R"(Error:f\.cpp\(1\) thread \d line \d+$)")));
        }
    }
};

QTEST_GUILESS_MAIN(TestHostThreading)
#include "tst_hostthreading.moc"
