// BenchProc: clocks and /proc files of this process's threads.
#include "BenchProc.h"

#include <cstdlib>

#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sessionbench::BenchProc {

qint64 monotonicNs()
{
    return clockNs(CLOCK_MONOTONIC);
}

qint64 clockNs(clockid_t clock)
{
    timespec now {};
    if (clock_gettime(clock, &now) != 0)
        return -1;
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

pid_t currentTid()
{
    return pid_t(::syscall(SYS_gettid));
}

std::string readSmall(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::string();
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, size_t(n));
    ::close(fd);
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

std::string taskPath(pid_t tid, const char *what)
{
    return "/proc/self/task/" + std::to_string(tid) + "/" + what;
}

qint64 queuedNs(const std::string &schedstat)
{
    const std::string text = readSmall(schedstat);
    const size_t space = text.find(' ');
    return space == std::string::npos ? -1 : std::atoll(text.c_str() + space + 1);
}

} // namespace sessionbench::BenchProc
