// The auto-scroll timer shared by the rubber band, item tracking and dragging items.
#include "CAutoScrollTimer.h"

#include <QTimer>

namespace P7742::GUI::Views::RemoteView {

CAutoScrollTimer::CAutoScrollTimer() = default;

// A timer still held is deleted at once here, so an owner must not be destroyed from within
// the timer's timeout while it holds one: an owner that ends there (tracking ended by the
// timeout) calls stop() first, whose deferred delete lets the running timeout return.
CAutoScrollTimer::~CAutoScrollTimer()
{
    if (m_timer)
        m_timer->stop();
}

void CAutoScrollTimer::start(QObject *receiver, const char *slot, int intervalMs)
{
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        if (receiver && slot)
            QObject::connect(m_timer.get(), SIGNAL(timeout()), receiver, slot,
                             Qt::DirectConnection);
    }
    setInterval(intervalMs);
    m_timer->start();
}

void CAutoScrollTimer::setInterval(int intervalMs)
{
    if (m_timer && m_timer->interval() != intervalMs)
        m_timer->setInterval(intervalMs);
}

int CAutoScrollTimer::interval() const
{
    return m_timer ? m_timer->interval() : 0;
}

bool CAutoScrollTimer::isActive() const
{
    return m_timer && m_timer->isActive();
}

void CAutoScrollTimer::stop()
{
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer->disconnect();
    m_timer.release()->deleteLater();
}

} // namespace P7742::GUI::Views::RemoteView
