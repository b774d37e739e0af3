#include "graphicsSimpleTextLayoutItem.h"

#include <QFontMetricsF>

namespace quorvel::Gui::Graphics::Items {

CGraphicsSimpleTextLayoutItem::CGraphicsSimpleTextLayoutItem(QGraphicsItem *parent)
    : QGraphicsSimpleTextItem(parent)
    , QGraphicsLayoutItem(nullptr)
{
}

CGraphicsSimpleTextLayoutItem::CGraphicsSimpleTextLayoutItem(const QString &text,
                                                             QGraphicsItem *parent)
    : QGraphicsSimpleTextItem(text, parent)
    , QGraphicsLayoutItem(nullptr)
{
}

QSizeF CGraphicsSimpleTextLayoutItem::sizeHint(Qt::SizeHint, const QSizeF &) const
{
    return QFontMetricsF(font()).size(Qt::TextSingleLine, text());
}

QRectF CGraphicsSimpleTextLayoutItem::boundingRect() const
{
    return QRectF(QPointF(), sizeHint(Qt::PreferredSize));
}

void CGraphicsSimpleTextLayoutItem::setGeometry(const QRectF &rect)
{
    setPos(rect.topLeft());
}

} // namespace quorvel::Gui::Graphics::Items
