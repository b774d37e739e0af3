#pragma once

// CSlicedWorkQueue: work of the main thread in time-bounded slices. A job runs at once while
// the current turn of the event loop has budget left; once the turn's budget is spent, this
// job and every later one wait in order and run in slices of the same budget, each slice
// started by a zero timer, so that the event loop gets its turn in between. Outside a running
// event loop there is nobody to give the turn to: jobs then run at once, in order.

#include <QElapsedTimer>
#include <QTimer>

#include <deque>
#include <functional>

namespace P7742::Controller {

class CSlicedWorkQueue
{
public:
    using Job = std::function<void()>;

    static constexpr int DefaultBudgetMs = 20;

    explicit CSlicedWorkQueue(int budgetMs = DefaultBudgetMs);
    ~CSlicedWorkQueue();
    CSlicedWorkQueue(const CSlicedWorkQueue &) = delete;
    CSlicedWorkQueue &operator=(const CSlicedWorkQueue &) = delete;

    // The milliseconds a turn or a slice may take; 0 lets one job run per turn.
    void setBudgetMs(int budgetMs);
    int budgetMs() const { return m_budgetMs; }

    // Runs the job now, or queues it behind the waiting ones when any wait or the turn's
    // budget is spent.
    void run(Job job);
    // Runs every waiting job now, in order (also those that the jobs queue meanwhile).
    void flush();
    // Drops the waiting jobs unrun.
    void clear();
    bool isEmpty() const { return m_jobs.empty(); }
    // True once the current turn has used up its budget (never outside a running event loop):
    // a caller with a loop of its own yields to the event loop then (and calls startTurn after).
    bool turnSpent() const;
    // Starts a new turn's budget (the zero timer closes it at the next turn of the loop).
    void startTurn();

    // While one lives, jobs run at once (what waits first): for the reports that answer a
    // call the caller makes itself and needs handled when the call returns.
    class CRunNow
    {
    public:
        explicit CRunNow(CSlicedWorkQueue &queue)
            : m_queue(queue)
        {
            ++m_queue.m_runNow;
        }
        ~CRunNow() { --m_queue.m_runNow; }
        CRunNow(const CRunNow &) = delete;
        CRunNow &operator=(const CRunNow &) = delete;

    private:
        CSlicedWorkQueue &m_queue;
    };

    // Whether an event loop runs on this thread (the turns are its turns).
    static bool loopRunning();

private:
    void onSlice();
    void openTurn();

    std::deque<Job> m_jobs;
    QTimer m_sliceTimer;
    QElapsedTimer m_turn;
    int m_budgetMs;
    int m_runNow = 0;
    bool m_turnOpen = false;
    bool m_flushing = false;
};

} // namespace P7742::Controller
