#pragma once
// Horizontal and vertical one-pixel lines drawn as filled rectangles where that gives the same
// pixels as QPainter::drawLine (solid pen up to 1 pixel wide, no antialiasing, whole-pixel
// translation): the raster engine fills rectangles far faster than it strokes lines.

#include <QPainter>

namespace quorvel::Gui {

inline void drawAxisLine(QPainter *painter, int x1, int y1, int x2, int y2)
{
    const QPen &pen = painter->pen();
    const QTransform &t = painter->transform();
    const bool plain = pen.style() == Qt::SolidLine && pen.widthF() <= 1.0 &&
        !painter->testRenderHint(QPainter::Antialiasing) && t.type() <= QTransform::TxTranslate &&
        t.dx() == qRound(t.dx()) && t.dy() == qRound(t.dy());
    if (plain && (x1 == x2 || y1 == y2))
        painter->fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)).normalized(), pen.brush());
    else
        painter->drawLine(x1, y1, x2, y2);
}

} // namespace quorvel::Gui
