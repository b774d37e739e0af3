// BenchLoopHook: the main loop's waits, as the poll of GLib's default main context tells them
// (the context that Qt's event dispatcher runs on the main thread). A turn of the loop runs from
// the end of one wait to the beginning of the next, so a measure of turns needs no timer of its
// own on the loop: it wakes the thread no more often than the application does.
#pragma once

#include <QString>

#include <functional>

namespace sessionbench {

class BenchLoopHook
{
public:
    // waits is called as the loop begins a wait, wakes as the wait ends (both on the thread
    // that runs the default context). One hook at a time; made and deleted on that thread.
    BenchLoopHook(std::function<void()> waits, std::function<void()> wakes);
    ~BenchLoopHook();
    BenchLoopHook(const BenchLoopHook &) = delete;
    BenchLoopHook &operator=(const BenchLoopHook &) = delete;

    // Empty when the hook is in place, otherwise why not (the main loop does not run on GLib,
    // or another hook is in place).
    QString error() const { return m_error; }

private:
    using PollFunc = int (*)(void *fds, unsigned count, int timeoutMs);
    static int poll(void *fds, unsigned count, int timeoutMs);

    std::function<void()> m_waits;
    std::function<void()> m_wakes;
    void *m_context = nullptr;
    PollFunc m_previous = nullptr;
    QString m_error;
};

} // namespace sessionbench
