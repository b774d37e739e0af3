// CBurstSort: one sort for a burst of added rows, after the controller's progress.
#include "Gui/Views/CBurstSort.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CProgressHandler.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>

#include <algorithm>
#include <deque>

namespace P7742::GUI::Views {

namespace {
// The sorts due to run, first come first; the GUI thread's only.
std::deque<CBurstSort *> &dueSorts()
{
    static std::deque<CBurstSort *> due;
    return due;
}
bool g_nextDueQueued = false;
} // namespace

CBurstSort::CBurstSort(QObject *owner, std::function<void()> sort)
    : m_owner(owner)
    , m_sort(std::move(sort))
{
}

CBurstSort::~CBurstSort()
{
    std::deque<CBurstSort *> &due = dueSorts();
    due.erase(std::remove(due.begin(), due.end(), this), due.end());
}

void CBurstSort::request()
{
    if (m_requested || !m_owner)
        return;
    m_requested = true;
    QMetaObject::invokeMethod(m_owner, [this] { run(); }, Qt::QueuedConnection);
}

bool CBurstSort::progressRunning()
{
    Controller::AController *controller = CApplication::controller();
    Controller::CProgressHandler *progress = controller ? controller->progressHandler() : nullptr;
    return progress && progress->progressState() != Controller::CProgressHandler::PS_Idle;
}

void CBurstSort::run()
{
    if (progressRunning()) {
        QTimer::singleShot(kProgressPollMs, m_owner, [this] { run(); });
        return;
    }
    std::deque<CBurstSort *> &due = dueSorts();
    if (std::find(due.begin(), due.end(), this) == due.end())
        due.push_back(this);
    if (g_nextDueQueued)
        return;
    // The first sort runs now; any other due in this turn waits for the next.
    g_nextDueQueued = true;
    QMetaObject::invokeMethod(QCoreApplication::instance(), &CBurstSort::runNextDue, Qt::QueuedConnection);
    due.erase(std::remove(due.begin(), due.end(), this), due.end());
    m_requested = false;
    m_sort();
}

void CBurstSort::runNextDue()
{
    g_nextDueQueued = false;
    std::deque<CBurstSort *> &due = dueSorts();
    if (due.empty())
        return;
    CBurstSort *next = due.front();
    due.pop_front();
    if (!due.empty()) {
        g_nextDueQueued = true;
        QMetaObject::invokeMethod(QCoreApplication::instance(), &CBurstSort::runNextDue, Qt::QueuedConnection);
    }
    next->m_requested = false;
    if (next->m_owner)
        next->m_sort();
}

} // namespace P7742::GUI::Views
