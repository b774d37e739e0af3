#pragma once

#include <QByteArray>
#include <QFile>

#include <algorithm>

#include <sys/resource.h>

// The process's descriptor table as a test of its growth sees it: the soft descriptor limit
// raised to at least 2,048 (as far as the hard limit allows) for the test's time, and the
// table's slots ("FDSize" of /proc/self/status).
class DescriptorTable
{
public:
    DescriptorTable()
    {
        m_ok = getrlimit(RLIMIT_NOFILE, &m_saved) == 0;
        rlimit raised = m_saved;
        raised.rlim_cur = std::max<rlim_t>(raised.rlim_cur, std::min<rlim_t>(raised.rlim_max, 2048));
        m_ok = m_ok && setrlimit(RLIMIT_NOFILE, &raised) == 0;
        m_wanted = m_ok ? int(std::min<rlim_t>(raised.rlim_cur, 1024)) : 0;
        const int before = size();
        m_grown = before < 0 || before >= 1024;
    }
    ~DescriptorTable()
    {
        if (m_ok)
            setrlimit(RLIMIT_NOFILE, &m_saved);
    }
    DescriptorTable(const DescriptorTable &) = delete;
    DescriptorTable &operator=(const DescriptorTable &) = delete;

    // Whether the limit could be raised.
    bool ok() const { return m_ok; }
    // Whether the table cannot be read or was grown before (nothing left to see grow).
    bool grownAlready() const { return m_grown; }
    // The slots a reservation grows the table to at least.
    int wanted() const { return m_wanted; }

    // The table's slots now; -1 where they cannot be read.
    static int size()
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("FDSize:"))
                return line.mid(7).trimmed().toInt();
        return -1;
    }

private:
    rlimit m_saved {};
    bool m_ok = false;
    bool m_grown = true;
    int m_wanted = 0;
};
