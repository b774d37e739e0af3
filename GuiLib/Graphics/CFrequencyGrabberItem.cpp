// Frequency handle: an east or west chevron.
#include "CFrequencyGrabberItem.h"

namespace quorvel::Gui::Graphics {

CFrequencyGrabberItem::CFrequencyGrabberItem(bool east, QGraphicsItem *parent)
    : CEqGrabberItem(parent)
{
    initChevron(CoreLib::East | CoreLib::West, east ? CoreLib::East : CoreLib::West);
}

void CFrequencyGrabberItem::setPaintDirections(Directions directions)
{
    setAxisPaintDirections(directions, CoreLib::East | CoreLib::West);
}

void CFrequencyGrabberItem::updatePoints(const QRectF &r)
{
    if (isPaintEast())
        m_points = {QPointF(r.x() + 3, 3), QPointF(r.x() + r.width(), r.y() + r.height() / 2),
                    QPointF(r.x() + 3, r.y() + r.height() - 3)};
    else
        m_points = {QPointF(r.x() + r.width() - 3, r.y() + r.height() - 3),
                    QPointF(0, r.y() + r.height() / 2), QPointF(r.x() + r.width() - 3, 3)};
}

void CFrequencyGrabberItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if (isPaintEast() || isPaintWest())
        paintChevron(painter);
}

} // namespace quorvel::Gui::Graphics
