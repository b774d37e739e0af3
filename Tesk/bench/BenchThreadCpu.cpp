// BenchThreadCpu: processor time of the main thread and of named threads in a step.
#include "BenchThreadCpu.h"

#include "BenchProc.h"

#include <QDir>

#include <cstdlib>

#include <unistd.h>

namespace sessionbench {

namespace {

// utime + stime of a thread's stat file in ns; -1 when unreadable.
qint64 statCpuNs(pid_t tid)
{
    const std::string line = BenchProc::readSmall(BenchProc::taskPath(tid, "stat"));
    // The name may hold spaces and parentheses: the fields count from its last closing one.
    const size_t close = line.rfind(')');
    if (close == std::string::npos)
        return -1;
    // After the name: state (3) ... utime (14), stime (15).
    const char *field = line.c_str() + close + 2;
    qint64 ticks = 0;
    for (int number = 3; number <= 15 && *field; ++number) {
        if (number >= 14)
            ticks += std::atoll(field);
        while (*field && *field != ' ')
            ++field;
        while (*field == ' ')
            ++field;
    }
    return ticks * 1000000000 / sysconf(_SC_CLK_TCK);
}

} // namespace

BenchThreadCpu::BenchThreadCpu(const QStringList &names)
    : m_names(names)
{
}

QStringList BenchThreadCpu::columns() const
{
    return QStringList(QStringLiteral("main")) + m_names;
}

void BenchThreadCpu::begin()
{
    m_begin = threads();
}

std::vector<double> BenchThreadCpu::end() const
{
    return spentMs(m_begin, threads(), ::getpid(), m_names);
}

std::vector<BenchThreadCpu::Thread> BenchThreadCpu::threads()
{
    std::vector<Thread> found;
    const QStringList tids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &text : tids) {
        Thread thread;
        thread.tid = pid_t(text.toInt());
        const std::string run = BenchProc::readSmall(BenchProc::taskPath(thread.tid, "schedstat"));
        thread.cpuNs = run.empty() ? statCpuNs(thread.tid) : std::atoll(run.c_str());
        thread.name = BenchProc::readSmall(BenchProc::taskPath(thread.tid, "comm"));
        if (thread.cpuNs >= 0)
            found.push_back(thread);
    }
    return found;
}

qint64 BenchThreadCpu::voluntarySwitches(const QString &name)
{
    static const std::string kField = "voluntary_ctxt_switches:";
    qint64 switches = -1;
    const QStringList tids = QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &text : tids) {
        const pid_t tid = pid_t(text.toInt());
        if (QString::fromStdString(BenchProc::readSmall(BenchProc::taskPath(tid, "comm"))) != name)
            continue;
        const std::string status = BenchProc::readSmall(BenchProc::taskPath(tid, "status"));
        const size_t at = status.find(kField);
        if (at != std::string::npos)
            switches = std::max<qint64>(switches, 0) + std::atoll(status.c_str() + at + kField.size());
    }
    return switches;
}

std::vector<double> BenchThreadCpu::spentMs(const std::vector<Thread> &before, const std::vector<Thread> &after, pid_t mainTid,
                                            const QStringList &names)
{
    std::vector<double> spent(size_t(names.size()) + 1, -1);
    spent[0] = 0;
    for (const Thread &thread : after) {
        const int column = thread.tid == mainTid ? 0 : names.indexOf(QString::fromStdString(thread.name)) + 1;
        if (column < 0 || (column == 0 && thread.tid != mainTid))
            continue;
        qint64 since = 0;
        for (const Thread &earlier : before)
            since = earlier.tid == thread.tid ? earlier.cpuNs : since;
        spent[size_t(column)] = std::max(0.0, spent[size_t(column)]) + double(thread.cpuNs - since) / 1e6;
    }
    return spent;
}

} // namespace sessionbench
