#pragma once

// CBurstTask: work asked for again and again in a burst of changes, run once for the burst:
// a table's sort after each added row (every sort reads each row's record), a notice built
// from a whole selection after each changed amplifier. It runs when control returns to the
// event loop; while the controller's progress runs (its dialog lets the event loop turn between
// the steps of one long change) it waits for the progress to end, checking again every
// kProgressPollMs, and while the controller's device reports wait to be worked in slices (a
// rig's listing) it waits for the last slice, checking again at each turn of the event loop, so
// that a table sorts once for the series rather than once between every two slices; for a task
// made with Series::SlicesAndStreams, reports that come one by one, each worked at once (a
// listing that the network paces), are a series too, over when none has come for kStreamMs: a
// table's held rows joining after each would sort a list of thousands once a report, their
// cost growing with the listing's length; a series
// longer than kSeriesWaitMs has it run after that long all the same, so that a long listing
// still shows its rows as it goes; a costly task waits longer within a series, kCostFactor times
// its last run (a table sorting all its rows), so that its runs take a small share of the thread
// however long the listing. The series' last run comes at once. Tasks that are due together run one per turn of the event
// loop, so the window keeps painting between them; a task due in a pass of the event loop in
// which the main window has painted waits for the next pass (at most kMostPaintDeferrals in a
// row), since the loop runs a pass's posted events (the paint) and its timers (the tasks)
// without taking input between them.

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
    static constexpr int kCostFactor = 50;
    // A device report at most this long ago counts as a stream of them.
    static constexpr int kStreamMs = 250;
    static constexpr int kMostPaintDeferrals = 3;

    // What a run waits for, besides the controller's progress.
    enum class Series {
        Slices, // the device reports' slices
        SlicesAndStreams, // those, and device reports that come one by one
    };

    // task runs in owner's thread and never after owner is gone.
    CBurstTask(QObject *owner, std::function<void()> task, Series series = Series::Slices);
    ~CBurstTask();
    CBurstTask(const CBurstTask &) = delete;
    CBurstTask &operator=(const CBurstTask &) = delete;

    // Asks for one run; nothing more while one is asked for already.
    void request();
    bool requested() const { return m_requested; }
    // How long a requested run waits within a series of slices: kSeriesWaitMs, or kCostFactor
    // times the last run if longer.
    qint64 seriesWaitMs() const;

    // Whether the controller's progress runs now: what is asked for then waits for its end.
    static bool progressRunning();
    // Whether device reports wait for their slices now: what is asked for then waits for the
    // last slice.
    static bool deviceWorkWaiting();
    // Whether the controller has passed on a device report within kStreamMs (a listing streams
    // in, possibly one report a turn): what repaints or refreshes after each may wait a little.
    static bool deviceReportsStreaming();
    // The main window paints in this pass of the event loop (its repaint pacer tells).
    static void notePaint();

private:
    void run();
    // Runs the first due task and leaves the next for the next turn of the event loop.
    static void runNextDue();
    // Whether a due task waits for the next pass: the main window painted in this one.
    static bool waitForPaintPass();
    // Starts (again) the zero timer of runNextDue: after a task, the timers due by then come first.
    static void queueNextDue();
    // Runs the task, taking how long it lasts.
    void runTask();

    QPointer<QObject> m_owner;
    std::function<void()> m_task;
    const Series m_series;
    bool m_requested = false;
    // Since when a requested run waits for the device reports' slices (invalid: it does not).
    QElapsedTimer m_seriesWait;
    // How long the last run took, in nanoseconds.
    qint64 m_lastRunNs = 0;
};

} // namespace P7742::GUI::Views
