// Loading arrows and the built-in button icons.
#include "CQuorvelStyle.h"
#include "CStyleOptionLoadingArrow.h"
#include "QuorvelStylePainters.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quorvel::Gui {

void CQuorvelStyle::drawLoadingArrow(QPainter *painter,
                                     const CStyleOptionLoadingArrow *option) const
{
    if (!painter || !option || !(option->state & State_Enabled))
        return;
    const int arc = loadingArrowAngleSize(option->count);
    const QPen oldPen = painter->pen();
    QPen pen(option->palette.brush(QPalette::Text), 1.5, Qt::SolidLine, Qt::SquareCap,
             Qt::BevelJoin);
    painter->setPen(pen);
    const QRect &r = option->rect;
    const QRect box(r.left(), r.top(), r.width() - 1, r.height());
    const int half = (r.width() - 1) / 2;
    if (option->rotationDirection == 0) {
        painter->drawArc(box, 0, arc * 16);
        painter->drawLine(QPointF(half - 1, -1), QPointF(half + 1, -1));
    } else {
        painter->drawArc(box, -180 * 16, -arc * 16);
        painter->drawLine(QPointF(-1 - half, -1), QPointF(1 - half, -1));
    }
    painter->setPen(oldPen);
}

namespace StylePainters {

bool drawLoadingArrowPrimitive(const CQuorvelStyle &style, QStyle::PrimitiveElement pe,
                               const QStyleOption *opt, QPainter *p, const QWidget *)
{
    if (pe != CQuorvelStyle::PE_LoadingArrows)
        return false;
    if (!opt || opt->type != CStyleOptionLoadingArrow::Type)
        return true;
    const auto *arrows = static_cast<const CStyleOptionLoadingArrow *>(opt);
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    const QRect &r = opt->rect;
    const double hw = (r.right() - r.left() - 3) / 2.0;
    const double hh = (r.bottom() - r.top() - 3) / 2.0;
    CStyleOptionLoadingArrow centred(*arrows);
    centred.rect = QRect(int(-hw), int(-hh), int(2 * hw), int(2 * hh));
    const double sign = arrows->rotationDirection == 0 ? 1.0 : -1.0;
    p->translate(r.left() + 2 + hw, r.top() + 2 + hh);
    p->rotate(sign * arrows->angle);
    style.drawLoadingArrow(p, &centred);
    for (int i = 1; i < arrows->count; ++i) {
        p->rotate(sign * 360.0 / arrows->count);
        style.drawLoadingArrow(p, &centred);
    }
    p->restore();
    return true;
}

} // namespace StylePainters

bool CQuorvelStyle::drawButtonIcon(QPixmap &pixmap, ButtonIcon icon, const QBrush &brush)
{
    static const QSize sizes[] = { { 16, 16 }, { 16, 16 }, { 15, 13 }, { 19, 13 } };
    if (icon < BI_Bar || icon > BI_SpeakerMuted)
        return false;
    // Drawn for the application's screens: twice the pixels at a pixel ratio of 2, the same
    // size in layout pixels.
    const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    QPixmap result(sizes[icon] * ratio);
    result.setDevicePixelRatio(ratio);
    result.fill(Qt::transparent);
    QPainter p(&result);
    p.setRenderHint(QPainter::Antialiasing, true);
    QPen pen(brush, icon <= BI_Circle ? 2 : 1, Qt::SolidLine, Qt::SquareCap);
    p.setPen(pen);
    auto closedPath = [](std::initializer_list<QPointF> points) {
        QPainterPath path;
        path.moveTo(*points.begin());
        for (auto it = points.begin() + 1; it != points.end(); ++it)
            path.lineTo(*it);
        path.closeSubpath();
        return path;
    };
    switch (icon) {
    case BI_Bar:
        p.drawLine(8, 4, 8, 12);
        break;
    case BI_Circle:
        p.drawEllipse(QRect(QPoint(4, 4), QPoint(11, 11)));
        break;
    case BI_Speaker:
        p.setBrush(brush);
        p.drawPath(closedPath({ { 0, 4 }, { 3, 4 }, { 6, 0 }, { 6, 12 }, { 3, 8 }, { 0, 8 } }));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRect(8, 4, 3, 4), 90 * 16, -180 * 16);
        p.drawArc(QRect(10, 3, 3, 6), 90 * 16, -180 * 16);
        p.drawArc(QRect(12, 2, 3, 8), 90 * 16, -180 * 16);
        break;
    case BI_SpeakerMuted:
        p.setBrush(brush);
        p.drawPath(closedPath({ { 7, 4 }, { 10, 4 }, { 13, 0 }, { 13, 4 }, { 7, 8 } }));
        p.drawPath(closedPath({ { 0, 12 }, { 18, 0 } }));
        p.drawPath(closedPath({ { 10, 9 }, { 13, 7 }, { 13, 12 } }));
        break;
    }
    p.end();
    pixmap = result;
    return true;
}

} // namespace quorvel::Gui
