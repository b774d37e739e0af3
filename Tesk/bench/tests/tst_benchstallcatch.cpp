// The session benchmark's stall catch: a main-loop turn that waits off the processor is kept
// with the waiting thread's stack and the stack of the thread it waits for; the loop's own wait
// between two turns is neither sampled nor kept.
#include "BenchStallCatch.h"

#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>

#include <time.h>

using sessionbench::BenchStallCatch;

namespace {

// Holds the lock until the catch has sampled the thread waiting for it (bounded).
void holdLockUntilSampled(std::mutex &lock, std::atomic<bool> &held, const BenchStallCatch &watch)
{
    const std::lock_guard<std::mutex> hold(lock);
    held = true;
    QElapsedTimer bound;
    bound.start();
    while (watch.samplesTaken() < 2 && bound.elapsed() < 20000)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

qint64 cpuNow()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

} // namespace

class tst_BenchStallCatch : public QObject
{
    Q_OBJECT

private slots:
    void waitOnAHeldLockIsKeptWithBothStacks();
    void theLoopsWaitIsNotATurn();
};

void tst_BenchStallCatch::waitOnAHeldLockIsKeptWithBothStacks()
{
    // Sampled only once the turn is long enough to be kept.
    BenchStallCatch watch(100, 100);
    watch.setLabel(QStringLiteral("the held lock"));
    std::mutex lock;
    std::atomic<bool> held { false };
    std::thread holder(holdLockUntilSampled, std::ref(lock), std::ref(held), std::cref(watch));
    QTRY_VERIFY_WITH_TIMEOUT(held, 10000);
    watch.turnBegins();
    lock.lock(); // waits until the catch has sampled this wait
    lock.unlock();
    watch.turnEnds(cpuNow());
    holder.join();
    QCOMPARE(watch.samplesTaken() >= 2, true);
    QTRY_COMPARE_WITH_TIMEOUT(watch.kept(), 1, 10000);

    const QString text = watch.take(true);
    QVERIFY2(text.startsWith(QLatin1String("the held lock: turn of ")), qPrintable(text));
    // The waiting thread's samples: asleep (not running), in the kernel's futex wait.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("at [0-9.]+ ms \\([0-9]+ sample\\(s\\) to [0-9.]+ ms\\): [0-9]+ \\(\\S+\\) state S"))),
             qPrintable(text));
#if defined(__x86_64__)
    QVERIFY2(text.contains(QLatin1String("syscall futex 202 ")), qPrintable(text));
#endif
    // Its stack names the test that waits, and every other thread's names the holder's function.
    const int everyThread = text.indexOf(QLatin1String("every other thread at "));
    QVERIFY2(everyThread > 0, qPrintable(text));
    QVERIFY2(text.left(everyThread).contains(QLatin1String("waitOnAHeldLockIsKeptWithBothStacks")), qPrintable(text));
    QVERIFY2(text.mid(everyThread).contains(QLatin1String("holdLockUntilSampled")), qPrintable(text));
    // Taken once.
    QCOMPARE(watch.take(false), QString());
}

void tst_BenchStallCatch::theLoopsWaitIsNotATurn()
{
    BenchStallCatch watch(100, 50);
    watch.setLabel(QStringLiteral("idle"));
    watch.turnEnds(cpuNow());
    // The loop waits three times the report bound, off the processor.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    watch.turnBegins();
    watch.turnEnds(cpuNow());
    // The watchdog has had its ticks since the wait ended too.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    QCOMPARE(watch.samplesTaken(), 0);
    QCOMPARE(watch.kept(), 0);
}

QTEST_GUILESS_MAIN(tst_BenchStallCatch)
#include "tst_benchstallcatch.moc"
