#include "GraphicsHighlight.h"

#include <QAbstractGraphicsShapeItem>
#include <QGraphicsItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace quorvel::Gui::Graphics {

namespace {

double penWidth(const QGraphicsItem *item)
{
    switch (item->type()) {
    case QGraphicsPathItem::Type:
    case QGraphicsRectItem::Type:
    case QGraphicsEllipseItem::Type:
    case QGraphicsPolygonItem::Type:
    case QGraphicsSimpleTextItem::Type:
        return static_cast<const QAbstractGraphicsShapeItem *>(item)->pen().widthF();
    case QGraphicsLineItem::Type:
        return static_cast<const QGraphicsLineItem *>(item)->pen().widthF();
    default:
        return 1.0;
    }
}

} // namespace

void graphicsItem_highlightSelected(QGraphicsItem *item, QPainter *painter,
                                    const QStyleOptionGraphicsItem *option)
{
    const QRectF murect = painter->transform().mapRect(QRectF(0, 0, 1, 1));
    if (qFuzzyIsNull(qMax(murect.width(), murect.height())))
        return;
    const QRectF mbrect = painter->transform().mapRect(item->boundingRect());
    if (qMin(mbrect.width(), mbrect.height()) < qreal(1.0))
        return;
    const qreal pad = penWidth(item) / 2;
    const QColor fg = option->palette.windowText().color();
    const QColor bg(fg.red() > 127 ? 0 : 255, fg.green() > 127 ? 0 : 255,
                    fg.blue() > 127 ? 0 : 255);
    const QRectF rect = item->boundingRect().adjusted(pad, pad, -pad, -pad);
    painter->setPen(QPen(bg, 0, Qt::SolidLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
    painter->setPen(QPen(option->palette.windowText(), 0, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect);
}

} // namespace quorvel::Gui::Graphics
