#pragma once
// The rubber band with which the user selects items over empty space of a remote view: its
// free corner stays inside the viewport, and while the pointer is outside, a timer scrolls
// the view every 150 ms.

#include <QPoint>
#include <QRubberBand>
#include <QSize>

#include "CAutoScrollTimer.h"

class QScrollBar;

namespace P7742::GUI::Views::RemoteView {

class CRubberBand : public QRubberBand
{
    Q_OBJECT
public:
    static constexpr int scrollInterval = 150; // ms

    CRubberBand(const QPoint &anchor, const QSize &limit, Shape shape, QWidget *parent);
    ~CRubberBand() override;

    QPoint anchor() const { return m_anchor; }
    void setAnchor(const QPoint &anchor) { m_anchor = anchor; }
    QSize limit() const { return m_limit; }
    QPoint scrollDirection() const { return m_scrollDirection; }
    void setScrollDirection(const QPoint &direction) { m_scrollDirection = direction; }

    // The free corner is pos with each coordinate kept within 1 .. limit - 1; the geometry
    // becomes the normalised rectangle from the anchor to it.
    void setMousePos(const QPoint &pos);
    // The direction per axis in which the view can scroll towards pos (outside the viewport).
    static QPoint directionTowards(const QPoint &pos, const QSize &viewport,
                                   const QScrollBar *horizontal, const QScrollBar *vertical);

    bool isTimerActive() const;
    // A new 150 ms timer whose timeout calls receiver's onRubberBandTimeout() directly.
    void startTimer(QObject *receiver);
    void killTimer();
    // One step of the scroll: each bar that can scroll in the band's direction steps and the
    // anchor moves against it. False when neither could; the timer is then stopped.
    bool scrollStep(QScrollBar *horizontal, QScrollBar *vertical);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPoint m_anchor;
    QPoint m_scrollDirection;
    CAutoScrollTimer m_timer;
    QSize m_limit;
};

} // namespace P7742::GUI::Views::RemoteView
