// CCoalescedRefresh: one refresh for a burst of asks, at a batch's end or on the next turn.
#include "Gui/Views/CCoalescedRefresh.h"

#include "Gui/Views/CBurstTask.h"

#include <QMetaObject>
#include <QObject>

#include <utility>

namespace P7742::GUI::Views {

CCoalescedRefresh::CCoalescedRefresh(QObject *owner, std::function<void()> refresh)
    : m_owner(owner)
    , m_refresh(std::move(refresh))
{
}

void CCoalescedRefresh::request()
{
    if (m_batchDepth > 0) {
        m_heldDue = true;
        return;
    }
    if (!CBurstTask::progressRunning()) {
        m_refresh();
        return;
    }
    if (m_queued || !m_owner)
        return;
    m_queued = true;
    // The owner holds this object: the queued call, bound to the owner, never outlives it.
    QMetaObject::invokeMethod(m_owner, [this] { run(); }, Qt::QueuedConnection);
}

void CCoalescedRefresh::run()
{
    m_queued = false;
    m_refresh();
}

CCoalescedRefresh::CBatch::CBatch(CCoalescedRefresh &refresh)
    : m_refresh(refresh)
{
    ++m_refresh.m_batchDepth;
}

CCoalescedRefresh::CBatch::~CBatch()
{
    if (--m_refresh.m_batchDepth > 0 || !std::exchange(m_refresh.m_heldDue, false))
        return;
    m_refresh.request();
}

} // namespace P7742::GUI::Views
