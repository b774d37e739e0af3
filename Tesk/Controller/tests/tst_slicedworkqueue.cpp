// The sliced device work's turns: the loop's own turn between two turns of work, and the
// budget of a slice after long loop work, timed by a clock the test moves.
#include "Controller/CSlicedWorkQueue.h"
#include "Controller/ISliceClock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QtTest>

#include <numeric>
#include <utility>

using P7742::Controller::CSlicedWorkQueue;
using P7742::Controller::ISliceClock;

namespace {

// Time that moves only when the test moves it.
class ManualClock : public ISliceClock
{
public:
    qint64 nowMs() const override { return m_ms; }
    void advance(qint64 ms) { m_ms += ms; }

private:
    qint64 m_ms = 1000;
};

// Runs the loop until done() holds (at most ten seconds).
template <typename Done>
void runLoopUntil(Done done)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(1);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

class TestSlicedWorkQueue : public QObject
{
    Q_OBJECT

private slots:
    void turnOfJobsRunAtOnceLetsTimersIn();
    void sliceAfterLongLoopWorkIsShorter_data();
    void sliceAfterLongLoopWorkIsShorter();
    void reportBetweenLoopTurnsGoesBehindWhatWaits();
};

void TestSlicedWorkQueue::turnOfJobsRunAtOnceLetsTimersIn()
{
    // A job run at once spends the turn and the next one waits: a timer that came due
    // meanwhile fires before the slice that works the waiting job, however little the loop
    // had to do of its own, so that the turn and that slice are not one turn for the timer.
    CSlicedWorkQueue work(1);
    QStringList log;
    QObject context;
    QTimer due;
    due.setSingleShot(true);
    due.setInterval(0);
    QObject::connect(&due, &QTimer::timeout, &context, [&] { log << QStringLiteral("timer"); });
    QTimer::singleShot(0, &context, [&] {
        work.run([&] {
            QElapsedTimer busy;
            busy.start();
            while (busy.elapsed() < 3) {
            }
            log << QStringLiteral("a");
        });
        work.run([&] { log << QStringLiteral("b"); });
        due.start();
    });
    runLoopUntil([&] { return work.isEmpty() && log.size() == 3; });
    QCOMPARE(log, QStringList({ "a", "timer", "b" }));
}

void TestSlicedWorkQueue::sliceAfterLongLoopWorkIsShorter_data()
{
    // Each job takes 1 ms; after each slice the windows paint once for loopMs. A slice and
    // the paint after it stay within one and a half budgets of 20 ms, a slice never under
    // 4 ms: the jobs each slice works.
    // With laterMs, the paint also starts a zero timer whose work takes that long: it comes in
    // the turn the queue lets the loop have before the next slice.
    QTest::addColumn<int>("loopMs");
    QTest::addColumn<int>("laterMs");
    QTest::addColumn<QList<int>>("perSlice");
    const auto row = [](const char *name, int loopMs, int laterMs, QList<int> perSlice) {
        QTest::newRow(name) << loopMs << laterMs << perSlice;
    };
    row("idle loop", 0, 0, { 20, 20, 4 });
    row("loop work within the reserve", 10, 0, { 20, 20, 4 });
    row("long loop work", 20, 0, { 20, 10, 10, 4 });
    row("loop work over the turn", 40, 0, { 20, 4, 4, 4, 4, 4, 4 });
    row("long loop work, half of it in the turn before the slice", 10, 10, { 20, 10, 10, 4 });
}

void TestSlicedWorkQueue::sliceAfterLongLoopWorkIsShorter()
{
    QFETCH(int, loopMs);
    QFETCH(int, laterMs);
    QFETCH(QList<int>, perSlice);
    constexpr int kJobs = 44;
    ManualClock clock;
    CSlicedWorkQueue work(20, &clock);
    QObject context;
    QList<int> done;
    QList<int> slices;
    bool paintDue = false;
    QTimer later;
    later.setSingleShot(true);
    later.setInterval(0);
    QObject::connect(&later, &QTimer::timeout, &context, [&] { clock.advance(laterMs); });
    const auto paint = [&] {
        paintDue = false;
        clock.advance(loopMs);
        if (laterMs > 0)
            later.start();
        slices << done.size() - std::accumulate(slices.cbegin(), slices.cend(), 0);
    };
    QTimer::singleShot(0, &context, [&] {
        for (int i = 0; i < kJobs; ++i) {
            work.queue([&, i] {
                clock.advance(1);
                done << i;
                if (!std::exchange(paintDue, true))
                    QMetaObject::invokeMethod(&context, paint, Qt::QueuedConnection);
            });
        }
    });
    runLoopUntil([&] { return work.isEmpty() && done.size() == kJobs && !paintDue && !later.isActive(); });
    QList<int> inOrder;
    for (int i = 0; i < kJobs; ++i)
        inOrder << i;
    QCOMPARE(done, inOrder);
    QCOMPARE(slices, perSlice);
}

void TestSlicedWorkQueue::reportBetweenLoopTurnsGoesBehindWhatWaits()
{
    // A loop queued jobs, one a slice, and left them waiting; a report that comes between two
    // turns of the loop (a check between two runs of a local loop clicks a button) goes behind
    // them: the call returns without working the queue, and the loop's slices work every job
    // and then the reports, in order.
    constexpr int kJobs = 200;
    CSlicedWorkQueue work(0);
    QList<int> done;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        for (int i = 0; i < kJobs; ++i)
            work.run([&done, i] { done << i; });
        loop.quit();
    });
    loop.exec();
    QVERIFY(!CSlicedWorkQueue::loopRunning());
    QVERIFY(!work.isEmpty());
    work.run([&done] { done << -1; });
    work.runInOrder([&done] { done << -2; });
    QVERIFY2(done.size() < kJobs, qPrintable(QStringLiteral("%1 of %2 jobs run in the report's call").arg(done.size()).arg(kJobs)));
    runLoopUntil([&] { return work.isEmpty() && done.size() == kJobs + 2; });
    QList<int> inOrder;
    for (int i = 0; i < kJobs; ++i)
        inOrder << i;
    inOrder << -1 << -2;
    QCOMPARE(done, inOrder);
}

QTEST_MAIN(TestSlicedWorkQueue)
#include "tst_slicedworkqueue.moc"
