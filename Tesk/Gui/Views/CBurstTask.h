#pragma once

// CBurstTask: work asked for again and again in a burst of changes, run once for the burst:
// a table's sort after each added row (every sort reads each row's record), a notice built
// from a whole selection after each changed amplifier. It runs when control returns to the
// event loop; while the controller's progress runs (its dialog lets the event loop turn between
// the steps of one long change) it waits for the progress to end, checking again every
// kProgressPollMs, and while the controller's device reports wait to be worked in slices (a
// rig's listing) it waits for the last slice, checking again at each turn of the event loop, so
// that a table sorts once for the series rather than once between every two slices; a series
// longer than kSeriesWaitMs has it run after that long all the same, so that a long listing
// still shows its rows as it goes. Tasks that are due together run one per turn of the event
// loop, so the window keeps painting between them.

#include <QElapsedTimer>
#include <QPointer>

#include <functional>

class QObject;

namespace P7742::GUI::Views {

class CBurstTask
{
public:
    static constexpr int kProgressPollMs = 100;
    static constexpr int kSeriesWaitMs = 500;

    // task runs in owner's thread and never after owner is gone.
    CBurstTask(QObject *owner, std::function<void()> task);
    ~CBurstTask();
    CBurstTask(const CBurstTask &) = delete;
    CBurstTask &operator=(const CBurstTask &) = delete;

    // Asks for one run; nothing more while one is asked for already.
    void request();
    bool requested() const { return m_requested; }

    // Whether the controller's progress runs now: what is asked for then waits for its end.
    static bool progressRunning();
    // Whether device reports wait for their slices now: what is asked for then waits for the
    // last slice.
    static bool deviceWorkWaiting();

private:
    void run();
    // Runs the first due task and leaves the next for the next turn of the event loop.
    static void runNextDue();
    // Starts (again) the zero timer of runNextDue: after a task, the timers due by then come first.
    static void queueNextDue();

    QPointer<QObject> m_owner;
    std::function<void()> m_task;
    bool m_requested = false;
    // Since when a requested run waits for the device reports' slices (invalid: it does not).
    QElapsedTimer m_seriesWait;
};

} // namespace P7742::GUI::Views
