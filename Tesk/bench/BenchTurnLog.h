// BenchTurnLog: the main loop's late beats during the steps, each with when its turn began
// (CLOCK_MONOTONIC, as perf record -k CLOCK_MONOTONIC stamps its samples), how late the beat
// was, and the watched thread's processor time and run-queue wait since the beat before: a turn
// of work shows as processor time, one that waited for a processor as run-queue wait, and the
// rest it slept or was blocked. Whether logged or not, each step keeps its longest turn, as the
// watched thread's processor time between two beats and as the lateness of a beat.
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
        double lateMs = 0;
        double cpuMs = 0;
        double waitMs = 0;
    };
    // A step's longest turns: on the processor (the most processor time between two beats) and
    // on the clock (the latest beat); apart, as one turn may hold the one, another the other.
    struct Longest
    {
        double cpuMs = 0;
        double wallMs = 0;
    };

    // Made on the watched thread. thresholdMs: the least lateness logged (0 or less: nothing
    // is logged and a beat reads only the thread's processor clock); mostPerLabel: the turns
    // kept under one label.
    BenchTurnLog(int thresholdMs, int mostPerLabel);
    BenchTurnLog(const BenchTurnLog &) = delete;
    BenchTurnLog &operator=(const BenchTurnLog &) = delete;

    bool enabled() const { return m_thresholdMs > 0; }
    int thresholdMs() const { return m_thresholdMs; }

    // The label of the turns from now on (a step's), with its own count and longest turns;
    // its first turn begins now.
    void setLabel(const QString &label);
    // A beat of the watched loop, on the watched thread: lateNs late, sinceNs after the beat
    // before (both on the caller's clock); logged while a label is set.
    void beat(qint64 lateNs, qint64 sinceNs);
    // Stops logging until the next label (between the steps).
    void pause() { m_label.clear(); }
    // Ends the labelled step: its turn still going on, lateNs late by now, counts to its
    // longest turns; then as pause().
    void endStep(qint64 lateNs);
    // The longest turns of the step labelled last (until the next label).
    Longest longest() const { return m_longest; }

    const std::vector<Turn> &turns() const { return m_turns; }
    // One line a turn, in order.
    QStringList lines() const;

private:
    static qint64 threadCpuNs();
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
