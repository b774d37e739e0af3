// CBurstTask: one run for a burst of changes, after the controller's progress.
#include "Gui/Views/CBurstTask.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CProgressHandler.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <deque>

namespace P7742::GUI::Views {

namespace {
// The tasks due to run, first come first; the GUI thread's only.
std::deque<CBurstTask *> &dueTasks()
{
    static std::deque<CBurstTask *> due;
    return due;
}
bool g_nextDueQueued = false;

// The passes of the GUI thread's event loop, counted as it is about to wait; the pass in which
// the main window last painted; the due tasks' waits for a pass without a paint, in a row.
quint64 g_pass = 0;
quint64 g_paintPass = ~quint64(0);
bool g_passesCounted = false;
int g_paintDeferrals = 0;

void countPasses()
{
    if (g_passesCounted || !QCoreApplication::instance())
        return;
    if (QAbstractEventDispatcher *loop = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread())) {
        QObject::connect(loop, &QAbstractEventDispatcher::aboutToBlock, loop, [] { ++g_pass; });
        g_passesCounted = true;
    }
}
} // namespace

CBurstTask::CBurstTask(QObject *owner, std::function<void()> task, Series series)
    : m_owner(owner)
    , m_task(std::move(task))
    , m_series(series)
{
}

CBurstTask::~CBurstTask()
{
    std::deque<CBurstTask *> &due = dueTasks();
    due.erase(std::remove(due.begin(), due.end(), this), due.end());
}

void CBurstTask::request()
{
    if (m_requested || !m_owner)
        return;
    m_requested = true;
    countPasses();
    QMetaObject::invokeMethod(m_owner, [this] { run(); }, Qt::QueuedConnection);
}

bool CBurstTask::progressRunning()
{
    Controller::AController *controller = CApplication::controller();
    Controller::CProgressHandler *progress = controller ? controller->progressHandler() : nullptr;
    return progress && progress->progressState() != Controller::CProgressHandler::PS_Idle;
}

bool CBurstTask::deviceWorkWaiting()
{
    Controller::AController *controller = CApplication::controller();
    return controller && controller->isDeviceWorkPending();
}

void CBurstTask::notePaint()
{
    countPasses();
    g_paintPass = g_pass;
}

bool CBurstTask::waitForPaintPass()
{
    if (!g_passesCounted || g_paintPass != g_pass || g_paintDeferrals >= kMostPaintDeferrals) {
        g_paintDeferrals = 0;
        return false;
    }
    ++g_paintDeferrals;
    return true;
}

bool CBurstTask::deviceReportsStreaming()
{
    Controller::AController *controller = CApplication::controller();
    const qint64 since = controller ? controller->msSinceDeviceReport() : -1;
    return since >= 0 && since < kStreamMs;
}

void CBurstTask::run()
{
    if (progressRunning()) {
        QTimer::singleShot(kProgressPollMs, m_owner, [this] { run(); });
        return;
    }
    const bool sliced = deviceWorkWaiting();
    if (sliced || (m_series == Series::SlicesAndStreams && deviceReportsStreaming())) {
        if (!m_seriesWait.isValid())
            m_seriesWait.start();
        const qint64 left = seriesWaitMs() - m_seriesWait.elapsed();
        if (left > 0) {
            if (sliced) {
                // The slices run from zero timers: the series is over at the first turn that
                // finds nothing waiting.
                QTimer::singleShot(0, m_owner, [this] { run(); });
                return;
            }
            // Reports one by one, with the loop asleep between them: the series is over when
            // none has come for kStreamMs, or when it has waited its time.
            const qint64 quiet = kStreamMs - CApplication::controller()->msSinceDeviceReport();
            QTimer::singleShot(int(std::clamp<qint64>(std::min(left, quiet), 1, left)), m_owner, [this] { run(); });
            return;
        }
    }
    m_seriesWait.invalidate();
    std::deque<CBurstTask *> &due = dueTasks();
    if (std::find(due.begin(), due.end(), this) == due.end())
        due.push_back(this);
    if (g_nextDueQueued)
        return;
    // The first task runs now; any other due in this turn waits for the next. After a paint in
    // this pass, it waits for the next too.
    g_nextDueQueued = true;
    queueNextDue();
    if (waitForPaintPass())
        return;
    due.erase(std::remove(due.begin(), due.end(), this), due.end());
    m_requested = false;
    runTask();
    queueNextDue();
}

qint64 CBurstTask::seriesWaitMs() const
{
    return std::max<qint64>(kSeriesWaitMs, (kCostFactor * m_lastRunNs + 999999) / 1000000);
}

void CBurstTask::runTask()
{
    // The task may end its owner, and this with it.
    const QPointer<QObject> owner = m_owner;
    QElapsedTimer took;
    took.start();
    m_task();
    if (owner)
        m_lastRunNs = took.nsecsElapsed();
}

void CBurstTask::queueNextDue()
{
    // From a zero timer started again once the task is done (before it too, for an event loop
    // the task may run), not a posted event: the loop's timers that came due during the task
    // (their lateness is the task's length) are due before it and come first, and the window's
    // paints posted meanwhile too; a posted event could run the next task in the same pass as
    // the first. (A QTimer::singleShot of 0 posts an event.)
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setInterval(0);
        QObject::connect(timer, &QTimer::timeout, &CBurstTask::runNextDue);
    }
    timer->start();
}

void CBurstTask::runNextDue()
{
    g_nextDueQueued = false;
    std::deque<CBurstTask *> &due = dueTasks();
    if (due.empty())
        return;
    // Any task due meanwhile waits for the next turn too, and this one after a paint in this pass.
    g_nextDueQueued = true;
    queueNextDue();
    if (waitForPaintPass())
        return;
    CBurstTask *next = due.front();
    due.pop_front();
    next->m_requested = false;
    if (next->m_owner)
        next->runTask();
    queueNextDue();
}

} // namespace P7742::GUI::Views
