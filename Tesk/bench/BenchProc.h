// BenchProc: the clocks and the small /proc files of this process's threads that the
// benchmark's stall catch and turn log read.
#pragma once

#include <QtGlobal>

#include <string>

#include <ctime>
#include <sys/types.h>

namespace sessionbench::BenchProc {

qint64 monotonicNs();
// The clock's time in ns; -1 when it cannot be read.
qint64 clockNs(clockid_t clock);
pid_t currentTid();
// A small file of /proc as text, without its last line break; empty when unreadable.
std::string readSmall(const std::string &path);
// "/proc/self/task/<tid>/<what>".
std::string taskPath(pid_t tid, const char *what);
// The second field of a thread's schedstat: ns it has waited runnable for a processor; -1 when
// the kernel keeps no such count.
qint64 queuedNs(const std::string &schedstat);

} // namespace sessionbench::BenchProc
