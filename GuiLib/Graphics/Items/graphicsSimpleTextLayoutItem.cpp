#include "graphicsSimpleTextLayoutItem.h"

#include <QFontMetricsF>

#include <cmath>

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
    // Whole pixels, so the items laid out after the text (a display's framed way labels)
    // start on a pixel and keep all their borders.
    const QSizeF size = QFontMetricsF(font()).size(Qt::TextSingleLine, text());
    return QSizeF(std::ceil(size.width()), std::ceil(size.height()));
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
