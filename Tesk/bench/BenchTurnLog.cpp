// BenchTurnLog: late beats with their turn's start, processor time and run-queue wait.
#include "BenchTurnLog.h"

#include <algorithm>

#include <time.h>
#include <unistd.h>
#include <sys/syscall.h>

namespace sessionbench {

BenchTurnLog::BenchTurnLog(int thresholdMs, int mostPerLabel)
    : m_thresholdMs(thresholdMs)
    , m_mostPerLabel(mostPerLabel)
    , m_schedstat(QStringLiteral("/proc/self/task/%1/schedstat").arg(long(::syscall(SYS_gettid))))
{
    if (!enabled())
        return;
    // Unbuffered: every read is the kernel's figure of now.
    m_schedstat.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_lastCpuNs = threadCpuNs();
    m_lastWaitNs = runQueueWaitNs();
}

void BenchTurnLog::setLabel(const QString &label)
{
    m_label = label;
    m_labelCount = 0;
}

qint64 BenchTurnLog::threadCpuNs()
{
    timespec cpu {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    return qint64(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
}

qint64 BenchTurnLog::runQueueWaitNs()
{
    // schedstat: time on the processor, time waiting on a run queue, time slices.
    if (!m_schedstat.isOpen() || !m_schedstat.seek(0))
        return 0;
    const QList<QByteArray> fields = m_schedstat.read(128).split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() : 0;
}

void BenchTurnLog::beat(qint64 lateNs, qint64 sinceNs)
{
    if (!enabled())
        return;
    const qint64 cpuNs = threadCpuNs();
    const qint64 waitNs = runQueueWaitNs();
    const qint64 turnCpuNs = cpuNs - m_lastCpuNs;
    const qint64 turnWaitNs = waitNs - m_lastWaitNs;
    m_lastCpuNs = cpuNs;
    m_lastWaitNs = waitNs;
    if (m_label.isEmpty() || lateNs < qint64(m_thresholdMs) * 1000000 || m_labelCount >= m_mostPerLabel)
        return;
    ++m_labelCount;
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    Turn turn;
    turn.label = m_label;
    turn.beganS = double(now.tv_sec) + double(now.tv_nsec) / 1e9 - double(sinceNs) / 1e9;
    turn.lateMs = double(lateNs) / 1e6;
    turn.cpuMs = double(turnCpuNs) / 1e6;
    turn.waitMs = double(turnWaitNs) / 1e6;
    m_turns.push_back(turn);
}

QStringList BenchTurnLog::lines() const
{
    QStringList lines;
    for (const Turn &turn : m_turns)
        lines << QStringLiteral("%1: turn from %2 s (CLOCK_MONOTONIC), %3 ms late, %4 ms on the processor, %5 ms runnable waiting")
                     .arg(turn.label)
                     .arg(turn.beganS, 0, 'f', 6)
                     .arg(turn.lateMs, 0, 'f', 1)
                     .arg(turn.cpuMs, 0, 'f', 1)
                     .arg(turn.waitMs, 0, 'f', 1);
    return lines;
}

double BenchTurnLog::longestCpuMs(const QString &label) const
{
    double longest = 0;
    for (const Turn &turn : m_turns)
        longest = turn.label == label ? std::max(longest, turn.cpuMs) : longest;
    return longest;
}

} // namespace sessionbench
