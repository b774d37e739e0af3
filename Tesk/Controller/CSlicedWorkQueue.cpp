// CSlicedWorkQueue: jobs run at once while the turn has budget, otherwise in timed slices.
#include "Controller/CSlicedWorkQueue.h"

#include "Controller/ISliceClock.h"

#include <QScopeGuard>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <utility>

namespace P7742::Controller {

CSlicedWorkQueue::CSlicedWorkQueue(int budgetMs, const ISliceClock *clock)
    : m_clock(clock)
    , m_budgetMs(qMax(0, budgetMs))
    , m_turnBudgetMs(m_budgetMs)
{
    m_sliceTimer.setSingleShot(true);
    m_sliceTimer.setInterval(0);
    QObject::connect(&m_sliceTimer, &QTimer::timeout, [this] { onSlice(); });
}

CSlicedWorkQueue::~CSlicedWorkQueue()
{
    m_sliceTimer.stop();
}

CSlicedWorkQueue::CRunNow::CRunNow(CSlicedWorkQueue &queue)
    : m_queue(queue)
{
    // Inside a job what waits comes after the running one: it stays waiting.
    if (m_queue.m_depth == 0)
        m_queue.flush();
    ++m_queue.m_depth;
}

void CSlicedWorkQueue::setBudgetMs(int budgetMs)
{
    m_budgetMs = qMax(0, budgetMs);
    m_turnBudgetMs = qMin(m_turnBudgetMs, m_budgetMs);
}

qint64 CSlicedWorkQueue::nowMs() const
{
    if (m_clock)
        return m_clock->nowMs();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int CSlicedWorkQueue::sliceBudgetMs() const
{
    if (m_loopWorkMs < LoopWorkMs)
        return m_budgetMs;
    // The slice and the loop's work after it within one and a half budgets; at least a fifth
    // of the budget a slice, so that the work goes on however long the loop's own work takes.
    const qint64 left = qint64(m_budgetMs) + m_budgetMs / 2 - m_loopWorkMs;
    return int(std::clamp<qint64>(left, m_budgetMs / 5, m_budgetMs));
}

bool CSlicedWorkQueue::loopRunning()
{
    return QThread::currentThread()->loopLevel() > 0;
}

bool CSlicedWorkQueue::turnSpent() const
{
    return turnSpent(0);
}

bool CSlicedWorkQueue::turnSpent(int reserveMs) const
{
    return loopRunning() && m_turnOpen && nowMs() - m_turnStartMs >= m_turnBudgetMs - reserveMs;
}

qint64 CSlicedWorkQueue::turnLeftMs() const
{
    if (!loopRunning() || !m_turnOpen)
        return -1;
    return qMax<qint64>(0, m_turnBudgetMs - (nowMs() - m_turnStartMs));
}

void CSlicedWorkQueue::startTurn()
{
    m_turnOpen = false;
    openTurn();
}

void CSlicedWorkQueue::openTurn()
{
    if (m_turnOpen)
        return;
    m_turnOpen = true;
    m_turnBudgetMs = sliceBudgetMs();
    m_turnStartMs = nowMs();
    // The next turn of the event loop closes this one (and works what waits).
    m_sliceTimer.start();
}

void CSlicedWorkQueue::execute(const Job &job)
{
    // Counted for as long as the job runs, also when it throws.
    ++m_depth;
    const auto done = qScopeGuard([this] { leave(); });
    job();
}

void CSlicedWorkQueue::leave()
{
    if (--m_depth > 0)
        return;
    // Where the turn's work ends (so far): the loop's own work is measured from here.
    m_workEndMs = nowMs();
    if (!m_sliceDeferred)
        return;
    m_sliceDeferred = false;
    m_sliceTimer.start();
}

CSlicedWorkQueue::Job CSlicedWorkQueue::takeFront()
{
    Job job = std::move(m_jobs.front().job);
    m_jobs.pop_front();
    return job;
}

void CSlicedWorkQueue::run(Job job)
{
    if (!job)
        return;
    if (m_depth > 0) {
        // Caused by the job under way (or asked for at once): handled inside it.
        execute(job);
        return;
    }
    if (!loopRunning()) {
        if (!m_jobs.empty()) {
            // What waits is a loop's, between two of its turns (a slice's zero timer is due):
            // this one goes behind it, to be worked in the loop's slices too, instead of the
            // whole queue in this call.
            queue(std::move(job));
            return;
        }
        // No event loop to give the turn to: this one now, then what it queued for later.
        execute(job);
        flush();
        return;
    }
    if (m_jobs.empty() && !turnSpent()) {
        openTurn();
        execute(job);
        return;
    }
    queue(std::move(job));
}

void CSlicedWorkQueue::begin(Job job)
{
    if (!job)
        return;
    flush();
    startTurn();
    execute(job);
    if (!loopRunning())
        flush();
}

void CSlicedWorkQueue::runInOrder(Job job)
{
    if (!job)
        return;
    if (m_depth > 0 || m_jobs.empty()) {
        execute(job);
        return;
    }
    run(std::move(job));
}

void CSlicedWorkQueue::queue(Job job)
{
    push(std::move(job), false);
}

void CSlicedWorkQueue::queueInOwnSlice(Job job)
{
    push(std::move(job), true);
}

void CSlicedWorkQueue::push(Job job, bool ownSlice)
{
    if (!job)
        return;
    m_jobs.push_back({ std::move(job), ownSlice });
    // A flush under way takes it up in its turn.
    if (!m_flushing)
        m_sliceTimer.start();
}

void CSlicedWorkQueue::onSlice()
{
    if (m_depth > 0) {
        // A nested event loop inside a job: its turn and what waits come after the job.
        m_sliceDeferred = true;
        return;
    }
    const bool afterWork = m_turnOpen;
    m_turnOpen = false;
    if (m_jobs.empty()) {
        m_loopWorkMs = 0;
        m_loopTurned = false;
        return;
    }
    if (afterWork && !m_loopTurned) {
        // The turn that worked ends here: the loop's timers and input that came due meanwhile
        // get their turn before the next slice begins, and the loop's own work since the last
        // job sets that slice's budget.
        m_loopWorkMs = m_workEndMs >= 0 ? qMax<qint64>(0, nowMs() - m_workEndMs) : 0;
        m_loopTurned = true;
        m_sliceTimer.start();
        return;
    }
    // What that turn did (the timers and events it let in) is the loop's own work too: one turn
    // for the loop's timers with the slice that follows.
    if (std::exchange(m_loopTurned, false) && m_workEndMs >= 0)
        m_loopWorkMs = qMax<qint64>(0, nowMs() - m_workEndMs);
    openTurn();
    // At least one job a slice, so that a budget of 0 still makes progress; a job that wants a
    // slice of its own waits for the next one (the timer the turn started brings it).
    do {
        execute(takeFront());
    } while (!m_jobs.empty() && !m_jobs.front().ownSlice && !turnSpent());
}

void CSlicedWorkQueue::flush()
{
    // Inside a job what waits comes after the running one: worked when it is done.
    if (m_flushing || m_depth > 0)
        return;
    m_flushing = true;
    while (!m_jobs.empty())
        execute(takeFront());
    m_flushing = false;
    m_loopWorkMs = 0;
    m_loopTurned = false;
}

void CSlicedWorkQueue::clear()
{
    m_jobs.clear();
    m_loopWorkMs = 0;
    m_loopTurned = false;
}

} // namespace P7742::Controller
