// BenchTurnLog: the main loop's long turns during the steps (a turn runs from the loop's waking
// to its next wait), each with when it began (CLOCK_MONOTONIC, as perf record -k
// CLOCK_MONOTONIC stamps its samples), how long it lasted, and the watched thread's processor
// time and run-queue wait in it: a turn of work shows as processor time, one that waited for a
// processor as run-queue wait, and the rest it slept or was blocked. Whether logged or not, each
// step keeps its longest turn, on the processor and on the clock.
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace sessionbench {

class BenchTurnLog
{
public:
    struct Turn
    {
        QString label;
        double beganS = 0;
        double wallMs = 0;
        double cpuMs = 0;
        double waitMs = 0;
    };
    // A step's longest turns: on the processor (the most processor time in a turn) and on the
    // clock; apart, as one turn may hold the one, another the other.
    struct Longest
    {
        double cpuMs = 0;
        double wallMs = 0;
    };

    // Made on the watched thread. thresholdMs: the shortest turn logged (0 or less: nothing is
    // logged and no /proc file is read); mostPerLabel: the turns kept under one label.
    BenchTurnLog(int thresholdMs, int mostPerLabel);
    BenchTurnLog(const BenchTurnLog &) = delete;
    BenchTurnLog &operator=(const BenchTurnLog &) = delete;

    bool enabled() const { return m_thresholdMs > 0; }
    int thresholdMs() const { return m_thresholdMs; }

    // The label of the turns from now on (a step's), with its own count and longest turns;
    // its first turn begins now.
    void setLabel(const QString &label);
    // A turn of the watched loop has ended, on the watched thread: it lasted wallNs, and the
    // thread's processor time (CLOCK_THREAD_CPUTIME_ID) is threadCpuNs now; its processor time
    // is what the thread spent since the turn before ended. Logged while a label is set.
    void turnEnded(qint64 wallNs, qint64 threadCpuNs);
    // Stops logging until the next label (between the steps).
    void pause() { m_label.clear(); }
    // Ends the labelled step: its turn still going on, wallNs long by now, counts to its
    // longest turns; then as pause().
    void endStep(qint64 wallNs);
    // The longest turns of the step labelled last (until the next label).
    Longest longest() const { return m_longest; }

    const std::vector<Turn> &turns() const { return m_turns; }
    // One line a turn, in order.
    QStringList lines() const;

    static qint64 threadCpuNs();

private:
    qint64 runQueueWaitNs() const;

    const int m_thresholdMs;
    const int m_mostPerLabel;
    QString m_label;
    int m_labelCount = 0;
    qint64 m_lastCpuNs = 0;
    qint64 m_lastWaitNs = 0;
    Longest m_longest;
    const std::string m_schedstat; // the watched thread's schedstat file
    std::vector<Turn> m_turns;
};

} // namespace sessionbench
