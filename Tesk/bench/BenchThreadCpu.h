// BenchThreadCpu: the processor time that chosen threads of this process spend in a step: the
// main thread by its id, the others by the names they run under (/proc/self/task/*/comm).
#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

#include <sys/types.h>

namespace sessionbench {

class BenchThreadCpu
{
public:
    // A thread of this process as /proc shows it: its id, name and processor time.
    struct Thread
    {
        pid_t tid = 0;
        std::string name;
        qint64 cpuNs = 0;
    };

    // names: the threads to follow besides the main thread (every thread of a name counts).
    explicit BenchThreadCpu(const QStringList &names);

    // The columns: "main" and then the names.
    QStringList columns() const;
    // A step begins; end() gives each column's processor time since then, in ms (the main thread
    // first), -1 for a name that no thread had at the step's end.
    void begin();
    std::vector<double> end() const;

    // This process's threads now; the processor time from schedstat (ns), else from stat's
    // clock ticks.
    static std::vector<Thread> threads();
    // The times the threads of a name gave up the processor of their own (to sleep or wait:
    // voluntary_ctxt_switches of /proc/self/task/*/status), added up; -1 when no thread has
    // the name. Each is one wake-up of the thread after it.
    static qint64 voluntarySwitches(const QString &name);
    // What each column's threads spent from before to after: a thread that began in between
    // counts from zero, one that ended in between is not seen.
    static std::vector<double> spentMs(const std::vector<Thread> &before, const std::vector<Thread> &after,
                                       pid_t mainTid, const QStringList &names);

private:
    QStringList m_names;
    std::vector<Thread> m_begin;
};

} // namespace sessionbench
