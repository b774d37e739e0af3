#pragma once
// Centre of a graphics item of the EQ graph: its position plus half its bounding size.

#include <QGraphicsItem>

namespace quorvel::Gui::Graphics {

inline QPointF halfSizeOf(const QGraphicsItem &item)
{
    const QRectF bounds = item.boundingRect();
    return QPointF(bounds.width() / 2, bounds.height() / 2);
}

} // namespace quorvel::Gui::Graphics
