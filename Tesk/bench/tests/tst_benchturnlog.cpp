// The session benchmark's log of long main-loop turns: a turn that works shows as processor
// time, one that sleeps as neither processor time nor run-queue wait, and nothing is logged
// between the steps, under the bound or once a step's turns are all kept; each step keeps its
// longest turns.
#include "BenchTurnLog.h"

#include "BenchBusyWork.h"

#include <QtTest>

#include <chrono>
#include <thread>

using sessionbench::BenchTurnLog;
using sessionbench::tests::kMs;
using sessionbench::tests::work;

namespace {

qint64 cpuNow()
{
    return BenchTurnLog::threadCpuNs();
}

} // namespace

class tst_BenchTurnLog : public QObject
{
    Q_OBJECT

private slots:
    void workAndSleepAreToldApart();
    void logsOnlyLongTurnsOfALabel();
    void longestTurnsKeptWithoutTheLog();
};

void tst_BenchTurnLog::workAndSleepAreToldApart()
{
    BenchTurnLog log(10, 10);
    log.setLabel(QStringLiteral("step"));
    log.turnEnded(0, cpuNow());
    work(40);
    log.turnEnded(40 * kMs, cpuNow());
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    log.turnEnded(40 * kMs, cpuNow());

    QCOMPARE(log.turns().size(), std::size_t(2));
    const BenchTurnLog::Turn &busy = log.turns().at(0);
    const BenchTurnLog::Turn &asleep = log.turns().at(1);
    // A loaded machine may hold either back, never add processor time to the sleep.
    QVERIFY2(busy.cpuMs >= 39 && busy.cpuMs < 1000, qPrintable(QString::number(busy.cpuMs)));
    QVERIFY2(asleep.cpuMs < 10, qPrintable(QString::number(asleep.cpuMs)));
    QVERIFY(busy.waitMs >= 0 && asleep.waitMs >= 0);
    // The step's longest turns: the busy one on the processor, the longest on the clock.
    QCOMPARE(log.longest().cpuMs, busy.cpuMs);
    QCOMPARE(log.longest().wallMs, 40.0);
    // Each turn began its length before its end.
    QVERIFY(asleep.beganS - busy.beganS >= 0.039);
    QVERIFY2(log.lines().at(0).startsWith(QLatin1String("step: turn from ")), qPrintable(log.lines().at(0)));
    QVERIFY2(log.lines().at(0).contains(QLatin1String(" of 40.0 ms, ")), qPrintable(log.lines().at(0)));
}

void tst_BenchTurnLog::logsOnlyLongTurnsOfALabel()
{
    struct Row
    {
        const char *name;
        int thresholdMs;
        bool labelled;
        qint64 wallMs;
        int turns;
        std::size_t logged;
    };
    const Row rows[] = {
        { "long, in a step", 10, true, 12, 1, 1 },
        { "under the bound", 10, true, 9, 1, 0 },
        { "between the steps", 10, false, 50, 1, 0 },
        { "the step's turns all kept", 10, true, 50, 5, 3 },
        { "switched off", 0, true, 50, 1, 0 },
    };
    for (const Row &row : rows) {
        BenchTurnLog log(row.thresholdMs, 3);
        if (row.labelled)
            log.setLabel(QStringLiteral("step"));
        for (int n = 0; n < row.turns; ++n)
            log.turnEnded(row.wallMs * kMs, cpuNow());
        QVERIFY2(log.turns().size() == row.logged, row.name);
    }
    // A new label counts its own turns; a pause logs none until the next.
    BenchTurnLog log(10, 1);
    log.setLabel(QStringLiteral("first"));
    log.turnEnded(20 * kMs, cpuNow());
    log.turnEnded(20 * kMs, cpuNow());
    log.pause();
    log.turnEnded(20 * kMs, cpuNow());
    log.setLabel(QStringLiteral("second"));
    log.turnEnded(30 * kMs, cpuNow());
    QCOMPARE(log.turns().size(), std::size_t(2));
    QCOMPARE(log.turns().at(1).label, QStringLiteral("second"));
    QCOMPARE(log.turns().at(1).wallMs, 30.0);
}

void tst_BenchTurnLog::longestTurnsKeptWithoutTheLog()
{
    // Switched off, a step still keeps its longest turns; the turn going on at its end counts,
    // and a new step begins anew.
    BenchTurnLog log(0, 1);
    log.setLabel(QStringLiteral("step"));
    log.turnEnded(2 * kMs, cpuNow());
    work(30);
    log.endStep(31 * kMs);
    QVERIFY(log.turns().empty());
    QVERIFY2(log.longest().cpuMs >= 29 && log.longest().cpuMs < 1000, qPrintable(QString::number(log.longest().cpuMs)));
    QCOMPARE(log.longest().wallMs, 31.0);
    log.turnEnded(50 * kMs, cpuNow()); // between the steps
    QCOMPARE(log.longest().wallMs, 31.0);
    log.setLabel(QStringLiteral("next"));
    log.turnEnded(3 * kMs, cpuNow());
    QCOMPARE(log.longest().wallMs, 3.0);
    QVERIFY2(log.longest().cpuMs < 10, qPrintable(QString::number(log.longest().cpuMs)));
}

QTEST_GUILESS_MAIN(tst_BenchTurnLog)
#include "tst_benchturnlog.moc"
