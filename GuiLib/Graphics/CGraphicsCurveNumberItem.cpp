// Band-number marker of the EQ graph.
#include "CGraphicsCurveNumberItem.h"

#include "GraphicsItemCenter.h"

#include "CEqGrabberItem.h"
#include "EqClamp.h"

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace quorvel::Gui::Graphics {

CGraphicsCurveNumberItem::CGraphicsCurveNumberItem(QGraphicsItem *parent)
    : QGraphicsWidget(parent)
{
}

void CGraphicsCurveNumberItem::setFrequency(double frequency)
{
    m_frequency = truncateToInt(frequency);
}

QPointF CGraphicsCurveNumberItem::centerPos() const
{
    return mapToCenter(pos());
}

void CGraphicsCurveNumberItem::setCenterPos(const QPointF &position)
{
    setPos(mapFromCenter(position));
}

QPointF CGraphicsCurveNumberItem::mapToCenter(const QPointF &position) const
{
    return position + halfSizeOf(*this);
}

QPointF CGraphicsCurveNumberItem::mapFromCenter(const QPointF &position) const
{
    return position - halfSizeOf(*this);
}

void CGraphicsCurveNumberItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    QColor color = palette().color(QPalette::Current, QPalette::Highlight);
    color.setAlpha(175);
    const QBrush previousBrush = painter->brush();
    const bool clipped = m_clipRect.width() > 0 && m_clipRect.height() > 0;
    if (clipped) {
        painter->save();
        painter->setClipRect(mapRectFromParent(m_clipRect), Qt::ReplaceClip);
    }
    const double w = size().width();
    const double h = size().height();
    const QPointF diamond[] = {QPointF(0, h / 2), QPointF(w / 2, 0), QPointF(w, h / 2),
                               QPointF(w / 2, h)};
    painter->setBrush(QBrush(color, Qt::SolidPattern));
    painter->drawPolygon(diamond, 4, Qt::OddEvenFill);
    painter->setFont(font());
    painter->drawText(QRectF(0, 0, w, h), Qt::AlignHCenter | Qt::AlignVCenter, numberString());
    if (clipped)
        painter->restore();
    painter->setBrush(previousBrush);
}

bool CGraphicsCurveNumberItem::handleUnder(const QPointF &scenePos, Qt::MouseButton button) const
{
    if (!scene())
        return false;
    for (QGraphicsItem *item : scene()->items(scenePos)) {
        const auto *handle = qobject_cast<const CEqGrabberItem *>(item->toGraphicsObject());
        if (handle && handle->isVisible() && handle->isEnabled() &&
            (handle->acceptedMouseButtons() & button))
            return true;
    }
    return false;
}

void CGraphicsCurveNumberItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The marker sits on its band's centre handle; a handle under it takes the press, so the
    // band can be dragged from its centre.
    if (handleUnder(event->scenePos(), event->button())) {
        event->ignore();
        return;
    }
    QGraphicsWidget::mousePressEvent(event);
    event->accept();
}

void CGraphicsCurveNumberItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsWidget::mouseReleaseEvent(event);
    if (m_key.bandNumber() != 0)
        emit selectBand(m_key.bandNumber());
}

} // namespace quorvel::Gui::Graphics
