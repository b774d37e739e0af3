#pragma once
// What the canvas keeps while the user drags an item's tracker handle: the item, the handle,
// the geometry to restore by undo, and the auto-scroll timer (150 ms, 750 ms while the mouse
// keeps moving at the border).

#include "CAutoScrollTimer.h"

#include "Graphics/Items/TrackerTypes.h"

#include <QRectF>

class QObject;

namespace P7742::GUI::Views::RemoteView {

class CTrackingInfo
{
public:
    using TrackerHandle = quorvel::Gui::Graphics::Items::TrackerHandle;
    using TrackerMoveReason = quorvel::Gui::Graphics::Items::TrackerMoveReason;
    enum TimerInterval { ShortInterval = 0, LongInterval = 1 };
    static constexpr int shortIntervalMs = 150;
    static constexpr int longIntervalMs = 750;

    CTrackingInfo() = default;
    CTrackingInfo(quint64 uniqueId, TrackerHandle handle, TrackerMoveReason reason,
                  const QRectF &rect);

    // Makes the timer when there is none (its timeout calls receiver's
    // onTrackingAutoScrollTimeout() directly), gives it the interval and starts it.
    void startTimer(TimerInterval interval, QObject *receiver);
    void setTimerInterval(TimerInterval interval);
    // ShortInterval only for an existing timer at 150 ms.
    TimerInterval timerInterval() const;
    bool isTimerActive() const { return m_timer.exists(); }
    void killTimer() { m_timer.stop(); }

    quint64 uniqueId() const { return m_uniqueId; }
    TrackerHandle trackerHandle() const { return m_trackerHandle; }
    TrackerMoveReason trackReason() const { return m_trackReason; }
    QRectF trackRect() const { return m_trackRect; }
    QRectF undoItemRect() const { return m_undoItemRect; }
    void setUndoItemRect(const QRectF &rect) { m_undoItemRect = rect; }

    // Each edge of rect kept within the scene rectangle less margin on every side: an edge
    // beyond a bound comes back onto it, the opposite edge stays.
    static QRectF keepInside(const QRectF &rect, const QRectF &scene, qreal margin);

private:
    quint64 m_uniqueId = 0;
    CAutoScrollTimer m_timer;
    TrackerHandle m_trackerHandle = quorvel::Gui::Graphics::Items::TH_TopLeft;
    TrackerMoveReason m_trackReason = TrackerMoveReason(1);
    QRectF m_trackRect { 0, 0, 0, 0 };
    QRectF m_undoItemRect { 0, 0, 0, 0 };
};

} // namespace P7742::GUI::Views::RemoteView
