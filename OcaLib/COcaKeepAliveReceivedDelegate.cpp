#include "COcaKeepAliveReceivedDelegate.h"

#include <QMetaObject>
#include <QMutexLocker>

namespace quorvel::RemLib::OcaLib {

COcaKeepAliveReceivedDelegate::COcaKeepAliveReceivedDelegate(const QElapsedTimer &clock,
                                                             int batchMs)
    : m_clock(clock)
{
    m_batch.setSingleShot(true);
    m_batch.setInterval(batchMs);
    connect(&m_batch, &QTimer::timeout, this, &COcaKeepAliveReceivedDelegate::report);
}

COcaKeepAliveReceivedDelegate::~COcaKeepAliveReceivedDelegate() = default;

void COcaKeepAliveReceivedDelegate::OnKeepAliveReceived(unsigned short sessionId)
{
    const qint64 nowMs = m_clock.elapsed();
    bool first = false;
    {
        QMutexLocker lock(&m_mutex);
        first = m_heard.isEmpty();
        m_heard.insert(OcaLibSessionId(sessionId), nowMs);
    }
    // The first of a batch starts its period; the others only join it.
    if (first) {
        QMetaObject::invokeMethod(this, [this] { startBatch(); }, Qt::QueuedConnection);
    }
}

void COcaKeepAliveReceivedDelegate::startBatch()
{
    if (!m_batch.isActive()) {
        m_batch.start();
    }
}

void COcaKeepAliveReceivedDelegate::report()
{
    OcaSessionsHeard heard;
    {
        QMutexLocker lock(&m_mutex);
        heard.swap(m_heard);
    }
    if (!heard.isEmpty()) {
        emit sessionsAlive(heard);
    }
}

} // namespace quorvel::RemLib::OcaLib
