#pragma once

// CSlicedWorkQueue: work of the main thread in time-bounded slices, in one order. A job runs
// at once while the current turn of the event loop has budget left; once the turn's budget is
// spent, this job and every later one wait in order and run in slices of the same budget, each
// slice started by a zero timer, so that the event loop gets its turn in between. Outside a
// running event loop there is nobody to give the turn to: jobs then run at once, in order. Jobs
// that wait there were queued by a loop that comes back to them (code between two of its turns,
// such as a check between two runs of a local loop): a job then goes behind them, as in the
// loop, and only flush(), begin() and CRunNow work what waits at once.
//
// A job given while another job runs is caused by it (a report the running job's call made
// the library send): it runs at once, inside the running one, as a direct call would.
// The queue never works what waits from inside a job: a slice's turn that comes in a nested
// event loop of a job (a window processing its events) returns at once and comes again once
// the job is done, so that no waiting job runs in the middle of another.
//
// A turn of work (a slice, or jobs run at once) and the loop's own work after it (the windows
// painting what the jobs changed, the events that came meanwhile) are one turn for the loop's
// timers and input: the next slice's zero timer is due before them, and a slice that began in
// the same round of timers would add its whole budget to that turn. While jobs wait, the next
// slice therefore lets the loop turn once before it begins, and measures the loop's own work
// since the last job up to its own start (the turn it let the loop have included): after long
// loop work a slice takes a shorter budget, so that the slice and the loop's work around it
// stay within one and a half budgets.

#include <QTimer>

#include <deque>
#include <functional>

namespace P7742::Controller {

class ISliceClock;

class CSlicedWorkQueue
{
public:
    using Job = std::function<void()>;

    // A slice, the windows painting what it changed and the answers its writes bring back
    // stay within about 10 ms of the main thread between two turns of the loop's timers.
    static constexpr int DefaultBudgetMs = 6;
    // The loop's own work after a turn below which the next slice keeps its whole budget.
    static constexpr int LoopWorkMs = 2;

    // The clock, when given, times the turns instead of the monotonic clock; it must outlive
    // the queue.
    explicit CSlicedWorkQueue(int budgetMs = DefaultBudgetMs, const ISliceClock *clock = nullptr);
    ~CSlicedWorkQueue();
    CSlicedWorkQueue(const CSlicedWorkQueue &) = delete;
    CSlicedWorkQueue &operator=(const CSlicedWorkQueue &) = delete;

    // The milliseconds a turn or a slice may take; 0 lets one job run per turn.
    void setBudgetMs(int budgetMs);
    int budgetMs() const { return m_budgetMs; }
    // The budget of the current turn: the whole budget, or less after long loop work.
    int turnBudgetMs() const { return m_turnBudgetMs; }

    // Runs the job now, or queues it behind the waiting ones when any wait (also outside a
    // running event loop) or the turn's budget is spent.
    void run(Job job);
    // Works what waits, then runs the job now with a new turn's budget: for a long job that
    // slices itself (queue() for the rest once turnSpent()).
    void begin(Job job);
    // Runs the job now unless jobs wait (then behind them): for reports that are cheap one by
    // one but must not overtake what waits for the same device.
    void runInOrder(Job job);
    // Queues the job behind the waiting ones, for a later slice (also from inside a job: the
    // rest of a long job's work after its slice).
    void queue(Job job);
    // The same for a job that must not follow other work within a turn (one that reaches every
    // window at once): it is the first job of the slice it runs in.
    void queueInOwnSlice(Job job);
    // Runs every waiting job now, in order (also those that the jobs queue meanwhile); inside
    // a job nothing: what waits comes after the running one.
    void flush();
    // Drops the waiting jobs unrun.
    void clear();
    bool isEmpty() const { return m_jobs.empty(); }
    // True while a job or a CRunNow scope is under way (also inside a nested event loop of it).
    bool isWorking() const { return m_depth > 0; }
    // True once the current turn has used up its budget (never outside a running event loop):
    // a job with a loop of its own queues the rest of its work then.
    bool turnSpent() const;
    // The same with reserveMs of the budget kept back for work that follows within the turn.
    bool turnSpent(int reserveMs) const;
    // The milliseconds left of the current turn's budget (0 once spent), or -1 while the turn
    // is not bounded (outside a running event loop): for a job that plans its own share of it.
    qint64 turnLeftMs() const;

    // While one lives, what waits has been worked (it flushes when it begins outside a job)
    // and jobs run at once: for a direct operation on a device, which must find the records
    // as the library left them and have the reports its calls cause handled when they return.
    class CRunNow
    {
    public:
        explicit CRunNow(CSlicedWorkQueue &queue);
        ~CRunNow() { m_queue.leave(); }
        CRunNow(const CRunNow &) = delete;
        CRunNow &operator=(const CRunNow &) = delete;

    private:
        CSlicedWorkQueue &m_queue;
    };

    // Whether an event loop runs on this thread (the turns are its turns).
    static bool loopRunning();

private:
    // Starts a new turn's budget (the zero timer closes it at the next turn of the loop).
    void startTurn();
    qint64 nowMs() const;
    // The budget of a turn after the loop's own work since the last one.
    int sliceBudgetMs() const;
    void onSlice();
    void openTurn();
    void execute(const Job &job);
    // Ends a job or a scope; the outermost one gives back a slice's turn that came inside it.
    void leave();
    Job takeFront();
    void push(Job job, bool ownSlice);

    struct Waiting
    {
        Job job;
        // Starts a slice: never run after other jobs in one.
        bool ownSlice = false;
    };
    std::deque<Waiting> m_jobs;
    QTimer m_sliceTimer;
    const ISliceClock *m_clock;
    qint64 m_turnStartMs = 0;
    int m_budgetMs;
    int m_turnBudgetMs;
    // Jobs and CRunNow scopes under way (nested).
    int m_depth = 0;
    bool m_turnOpen = false;
    bool m_flushing = false;
    // A slice's turn came while a job was under way: it comes again when the job is done.
    bool m_sliceDeferred = false;
    // The end of the last job of a turn (-1 before any), the loop's own work measured after the
    // last turn (0 when none waited after it), and whether the next slice has let the loop turn
    // once already.
    qint64 m_workEndMs = -1;
    qint64 m_loopWorkMs = 0;
    bool m_loopTurned = false;
};

} // namespace P7742::Controller
