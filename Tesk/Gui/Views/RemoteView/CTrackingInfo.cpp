// The tracking info: its timer intervals and the design-area clamp of a tracked rectangle.
#include "CTrackingInfo.h"

#include <algorithm>

namespace P7742::GUI::Views::RemoteView {

namespace {
int milliseconds(CTrackingInfo::TimerInterval interval)
{
    return interval == CTrackingInfo::ShortInterval ? CTrackingInfo::shortIntervalMs
                                                    : CTrackingInfo::longIntervalMs;
}
} // namespace

CTrackingInfo::CTrackingInfo(quint64 uniqueId, TrackerHandle handle, TrackerMoveReason reason,
                             const QRectF &rect)
    : m_uniqueId(uniqueId)
    , m_trackerHandle(handle)
    , m_trackReason(reason)
    , m_trackRect(rect)
{ }

void CTrackingInfo::startTimer(TimerInterval interval, QObject *receiver)
{
    m_timer.start(receiver, SLOT(onTrackingAutoScrollTimeout()), milliseconds(interval));
}

void CTrackingInfo::setTimerInterval(TimerInterval interval)
{
    m_timer.setInterval(milliseconds(interval));
}

CTrackingInfo::TimerInterval CTrackingInfo::timerInterval() const
{
    return m_timer.exists() && m_timer.interval() == shortIntervalMs ? ShortInterval : LongInterval;
}

QRectF CTrackingInfo::keepInside(const QRectF &rect, const QRectF &scene, qreal margin)
{
    const qreal left = scene.x() + margin, right = scene.x() + scene.width() - margin;
    const qreal top = scene.y() + margin, bottom = scene.y() + scene.height() - margin;
    const auto clamp = [](qreal v, qreal low, qreal high) {
        return std::min(std::max(v, low), high);
    };
    QRectF kept;
    kept.setLeft(clamp(rect.left(), left, right));
    kept.setRight(clamp(rect.right(), left, right));
    kept.setTop(clamp(rect.top(), top, bottom));
    kept.setBottom(clamp(rect.bottom(), top, bottom));
    return kept;
}

} // namespace P7742::GUI::Views::RemoteView
