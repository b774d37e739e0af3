// CSlicedWorkQueue: jobs run at once while the turn has budget, otherwise in timed slices.
#include "Controller/CSlicedWorkQueue.h"

#include <QThread>

#include <utility>

namespace P7742::Controller {

CSlicedWorkQueue::CSlicedWorkQueue(int budgetMs)
    : m_budgetMs(qMax(0, budgetMs))
{
    m_sliceTimer.setSingleShot(true);
    m_sliceTimer.setInterval(0);
    QObject::connect(&m_sliceTimer, &QTimer::timeout, [this] { onSlice(); });
}

CSlicedWorkQueue::~CSlicedWorkQueue()
{
    m_sliceTimer.stop();
}

void CSlicedWorkQueue::setBudgetMs(int budgetMs)
{
    m_budgetMs = qMax(0, budgetMs);
}

bool CSlicedWorkQueue::loopRunning()
{
    return QThread::currentThread()->loopLevel() > 0;
}

bool CSlicedWorkQueue::turnSpent() const
{
    return loopRunning() && m_turnOpen && m_turn.elapsed() >= m_budgetMs;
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
    m_turn.start();
    // The next turn of the event loop closes this one (and works what waits).
    m_sliceTimer.start();
}

void CSlicedWorkQueue::run(Job job)
{
    if (!job)
        return;
    if (!m_flushing && (m_runNow > 0 || !loopRunning())) {
        // No event loop to give the turn to: what waits goes first, then this one, now.
        flush();
        job();
        return;
    }
    if (!m_flushing && m_jobs.empty() && !turnSpent()) {
        openTurn();
        job();
        return;
    }
    // Behind the waiting ones (a flush under way takes it up in its turn).
    m_jobs.push_back(std::move(job));
    if (!m_flushing)
        m_sliceTimer.start();
}

void CSlicedWorkQueue::onSlice()
{
    m_turnOpen = false;
    if (m_jobs.empty())
        return;
    openTurn();
    // At least one job a slice, so that a budget of 0 still makes progress.
    do {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        job();
    } while (!m_jobs.empty() && !turnSpent());
}

void CSlicedWorkQueue::flush()
{
    if (m_flushing)
        return;
    m_flushing = true;
    while (!m_jobs.empty()) {
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        job();
    }
    m_flushing = false;
}

void CSlicedWorkQueue::clear()
{
    m_jobs.clear();
}

} // namespace P7742::Controller
