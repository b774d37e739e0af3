// BenchStallCatch: a long main-loop turn in which the main thread waits off the processor,
// caught while it waits: the main thread's kernel state and user stack, and every thread's.
#pragma once

#include <QString>

#include <memory>

namespace sessionbench {

// A watchdog thread, made on the thread whose loop it watches (the main thread), in one of its
// turns. The loop calls turnEnds() before each wait and turnBegins() when the wait is over; a
// turn that has lasted over a sampling bound while the watched thread's processor time stands
// still is sampled every 10 ms (the loop's own waits are not): the thread's state, wchan,
// syscall and user stack (a signal to it whose handler calls backtrace()); the first sample in
// which it sleeps also takes every other thread of the process (with the kernel stacks where
// /proc lets them be read; user stacks for at most 1.5 s). A turn that ends up longer than the
// report bound is kept with its samples. While no turn is long the watchdog reads two clocks, a
// /proc file and two atomics every 10 ms.
class BenchStallCatch
{
public:
    // reportMs: the shortest turn reported; sampleMs: the turn length from which it is sampled.
    explicit BenchStallCatch(int reportMs = 120, int sampleMs = 60);
    ~BenchStallCatch();
    BenchStallCatch(const BenchStallCatch &) = delete;
    BenchStallCatch &operator=(const BenchStallCatch &) = delete;

    // The watched loop has woken: a turn begins (on the watched thread, lock free).
    void turnBegins();
    // The watched loop is about to wait: its turn ends, with the thread's processor time
    // (CLOCK_THREAD_CPUTIME_ID) now (on the watched thread, lock free).
    void turnEnds(qint64 threadCpuNs);

    // The name given to the long turns that begin from now on (a step's), shown with each.
    void setLabel(const QString &label);

    // The turns kept since the last take, as text: raw frames "module+0xoffset" when symbolise
    // is false, otherwise with function and line (addr2line; takes a moment, so after the
    // measured steps). Empty when none was kept. The turns are forgotten.
    QString take(bool symbolise);
    // The number of turns kept and not yet taken.
    int kept() const;
    // The samples taken of the watched thread since the catch began (in the turn now going on
    // too, before it is kept).
    int samplesTaken() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace sessionbench
