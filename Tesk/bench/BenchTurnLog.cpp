// BenchTurnLog: long main-loop turns with their start, processor time and run-queue wait.
#include "BenchTurnLog.h"

#include "BenchProc.h"

#include <algorithm>

namespace sessionbench {

BenchTurnLog::BenchTurnLog(int thresholdMs, int mostPerLabel)
    : m_thresholdMs(thresholdMs)
    , m_mostPerLabel(mostPerLabel)
    , m_schedstat(BenchProc::taskPath(BenchProc::currentTid(), "schedstat"))
{
    m_lastCpuNs = threadCpuNs();
    if (enabled())
        m_lastWaitNs = runQueueWaitNs();
}

void BenchTurnLog::setLabel(const QString &label)
{
    m_label = label;
    m_labelCount = 0;
    m_longest = Longest();
    m_lastCpuNs = threadCpuNs();
}

void BenchTurnLog::endStep(qint64 wallNs)
{
    if (!m_label.isEmpty()) {
        m_longest.cpuMs = std::max(m_longest.cpuMs, double(threadCpuNs() - m_lastCpuNs) / 1e6);
        m_longest.wallMs = std::max(m_longest.wallMs, double(wallNs) / 1e6);
    }
    pause();
}

qint64 BenchTurnLog::threadCpuNs()
{
    return BenchProc::clockNs(CLOCK_THREAD_CPUTIME_ID);
}

qint64 BenchTurnLog::runQueueWaitNs() const
{
    // 0 where the kernel keeps no count: no turn then shows a wait.
    return std::max<qint64>(0, BenchProc::queuedNs(m_schedstat));
}

void BenchTurnLog::turnEnded(qint64 wallNs, qint64 threadCpuNs)
{
    const qint64 turnCpuNs = threadCpuNs - m_lastCpuNs;
    m_lastCpuNs = threadCpuNs;
    if (!m_label.isEmpty()) {
        m_longest.cpuMs = std::max(m_longest.cpuMs, double(turnCpuNs) / 1e6);
        m_longest.wallMs = std::max(m_longest.wallMs, double(wallNs) / 1e6);
    }
    if (!enabled())
        return;
    const qint64 waitNs = runQueueWaitNs();
    const qint64 turnWaitNs = waitNs - m_lastWaitNs;
    m_lastWaitNs = waitNs;
    if (m_label.isEmpty() || wallNs < qint64(m_thresholdMs) * 1000000 || m_labelCount >= m_mostPerLabel)
        return;
    ++m_labelCount;
    Turn turn;
    turn.label = m_label;
    turn.beganS = double(BenchProc::monotonicNs() - wallNs) / 1e9;
    turn.wallMs = double(wallNs) / 1e6;
    turn.cpuMs = double(turnCpuNs) / 1e6;
    turn.waitMs = double(turnWaitNs) / 1e6;
    m_turns.push_back(turn);
}

QStringList BenchTurnLog::lines() const
{
    QStringList lines;
    for (const Turn &turn : m_turns)
        lines << QStringLiteral("%1: turn from %2 s (CLOCK_MONOTONIC) of %3 ms, %4 ms on the processor, %5 ms runnable waiting")
                     .arg(turn.label)
                     .arg(turn.beganS, 0, 'f', 6)
                     .arg(turn.wallMs, 0, 'f', 1)
                     .arg(turn.cpuMs, 0, 'f', 1)
                     .arg(turn.waitMs, 0, 'f', 1);
    return lines;
}

} // namespace sessionbench
