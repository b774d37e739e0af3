// The rubber band: its clamped geometry, its auto-scroll timer and its dotted frame.
#include "CRubberBand.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace P7742::GUI::Views::RemoteView {

CRubberBand::CRubberBand(const QPoint &anchor, const QSize &limit, Shape shape, QWidget *parent)
    : QRubberBand(shape, parent)
    , m_anchor(anchor)
    , m_limit(limit)
{
    setGeometry(QRect(anchor, QSize()));
}

CRubberBand::~CRubberBand() = default;

void CRubberBand::setMousePos(const QPoint &pos)
{
    const QPoint corner(std::clamp(pos.x(), 1, std::max(1, m_limit.width() - 1)),
                        std::clamp(pos.y(), 1, std::max(1, m_limit.height() - 1)));
    setGeometry(QRect(m_anchor, corner).normalized());
}

QPoint CRubberBand::directionTowards(const QPoint &pos, const QSize &viewport,
                                     const QScrollBar *horizontal, const QScrollBar *vertical)
{
    const auto axis = [](int p, int size, const QScrollBar *bar) {
        if (!bar)
            return 0;
        if (p < 0 && bar->value() > bar->minimum())
            return -1;
        if (p > size && bar->value() < bar->maximum())
            return 1;
        return 0;
    };
    return QPoint(axis(pos.x(), viewport.width(), horizontal),
                  axis(pos.y(), viewport.height(), vertical));
}

bool CRubberBand::isTimerActive() const
{
    return m_timer.isActive();
}

void CRubberBand::startTimer(QObject *receiver)
{
    killTimer(); // a fresh timer for each start
    m_timer.start(receiver, SLOT(onRubberBandTimeout()), scrollInterval);
}

void CRubberBand::killTimer()
{
    m_timer.stop();
}

bool CRubberBand::scrollStep(QScrollBar *horizontal, QScrollBar *vertical)
{
    const QPoint before = m_anchor;
    const auto axis = [](int direction, QScrollBar *bar, int &anchor) {
        if (!bar)
            return;
        if (direction > 0 && bar->value() < bar->maximum()) {
            anchor -= bar->singleStep();
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        } else if (direction < 0 && bar->value() > bar->minimum()) {
            anchor += bar->singleStep();
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        }
    };
    axis(m_scrollDirection.x(), horizontal, m_anchor.rx());
    axis(m_scrollDirection.y(), vertical, m_anchor.ry());
    if (m_anchor != before)
        return true;
    killTimer();
    return false;
}

void CRubberBand::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::Midlight), 2, Qt::DotLine));
    painter.drawRect(event->rect());
}

} // namespace P7742::GUI::Views::RemoteView
