#include "DrawHelpers.h"

#include "AxisLine.h"

#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QWidget>
#include <qdrawutil.h>

namespace quorvel::Gui {

CCornerColors::CCornerColors(const QColor &all)
    : topLeft(all)
    , topRight(all)
    , bottomLeft(all)
    , bottomRight(all)
{ }

void drawBorderRect(QPainter *painter, const QRect &rect, DrawBorder borders, RoundCorner corners,
                    const CCornerColors *cornerColors, Qt::LayoutDirection direction)
{
    if (!painter)
        return;
    const QPen pen = painter->pen();
    const int penWidth = pen.width() > 0 ? pen.width() : 1;
    const DrawBorder sides = borders & DB_All;
    if (sides == DB_All && !corners) {
        qDrawPlainRect(painter, rect, pen.color(), penWidth);
        return;
    }
    const int x1 = rect.left(), y1 = rect.top(), x2 = rect.right(), y2 = rect.bottom();
    const int tl = corners.testFlag(RC_TopLeft) ? 1 : 0;
    const int tr = corners.testFlag(RC_TopRight) ? 1 : 0;
    const int bl = corners.testFlag(RC_BottomLeft) ? 1 : 0;
    const int br = corners.testFlag(RC_BottomRight) ? 1 : 0;
    if (borders & DB_Top)
        drawAxisLine(painter, x1 + tl, y1, x2 - tr, y1);
    if (borders & DB_Bottom)
        drawAxisLine(painter, x1 + bl, y2, x2 - br, y2);
    if (borders & DB_Left)
        drawAxisLine(painter, x1, y1 + tl, x1, y2 - bl);
    if (borders & DB_Right)
        drawAxisLine(painter, x2, y1 + tr, x2, y2 - br);
    if (borders & DB_Split) {
        const int x = direction == Qt::RightToLeft ? (x2 - x1) - (y2 - y1) : y2 - y1 + 1;
        drawAxisLine(painter, x, y1, x, y2);
    }
    if (!cornerColors)
        return;

    const int w = penWidth;
    const int left = borders.testFlag(DB_Left) ? w : 0;
    const int right = borders.testFlag(DB_Right) ? w : 0;
    const int top = borders.testFlag(DB_Top) ? w : 0;
    const int bottom = borders.testFlag(DB_Bottom) ? w : 0;
    const struct
    {
        RoundCornerFlag corner;
        QColor under;
        QPoint point;
    } points[] = {
        { RC_TopLeft, cornerColors->topLeft, { x1 + left, y1 + top } },
        { RC_TopRight, cornerColors->topRight, { x2 - right, y1 + top } },
        { RC_BottomLeft, cornerColors->bottomLeft, { x1 + left, y2 - bottom } },
        { RC_BottomRight, cornerColors->bottomRight, { x2 - right, y2 - bottom } },
    };
    for (const auto &p : points) {
        if (!corners.testFlag(p.corner))
            continue;
        painter->setPen(QPen(avgColor(pen.color(), p.under)));
        painter->drawPoint(p.point);
    }
}

void drawGradient(QPainter *painter, const QRect &rect, const QColor &first, const QColor &second,
                  int direction, const QBrush &brush)
{
    if (!painter)
        return;
    const int x1 = rect.left(), y1 = rect.top(), x2 = rect.right(), y2 = rect.bottom();
    const int mx = (x1 + x2) / 2, my = (y1 + y2) / 2;
    QLinearGradient gradient;
    switch (direction) {
    case Dir_LeftToRight:
        gradient = QLinearGradient(x1, my, x2, my);
        break;
    case Dir_BottomToTop:
        gradient = QLinearGradient(mx, y2, mx, y1);
        break;
    case Dir_RightToLeft:
        gradient = QLinearGradient(x2, my, x1, my);
        break;
    default:
        gradient = QLinearGradient(mx, y1, mx, y2);
        break;
    }
    if (const QGradient *given = brush.gradient()) {
        gradient.setStops(given->stops());
    } else {
        gradient.setColorAt(0, first);
        gradient.setColorAt(1, second);
    }
    painter->fillRect(rect, QBrush(gradient));
}

QColor avgColor(const QColor &a, const QColor &b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

QLayout *findOwnerLayout(const QWidget *widget, QLayout *layout)
{
    if (!layout)
        return nullptr;
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem *item = layout->itemAt(i);
        if (!item)
            continue;
        if (item->widget()) {
            if (item->widget() == widget)
                return layout;
        } else if (QLayout *nested = item->layout()) {
            if (QLayout *found = findOwnerLayout(widget, nested))
                return found;
        }
    }
    return nullptr;
}

QLayout *findOwnerLayout(const QWidget *widget)
{
    if (!widget || !widget->parentWidget())
        return nullptr;
    return findOwnerLayout(widget, widget->parentWidget()->layout());
}

} // namespace quorvel::Gui
