// LED item: the lamps' pens and brushes, and painting one or several ways.
#include "graphicsLed.h"

#include "CColorPalette.h"
#include "CQuorvelStyle.h"
#include "itemRules.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <QTextOption>

namespace quorvel::Gui::Graphics::Items {

namespace {

constexpr int wayGap = 5;
constexpr int wayFont = 11;

const CQuorvelStyle *ourStyle()
{
    return qobject_cast<const CQuorvelStyle *>(QApplication::style());
}

QPen lampPen(QPalette::ColorRole role)
{
    return QPen(QApplication::palette().brush(QPalette::Current, role), 1, Qt::SolidLine,
                Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

QColor CGraphicsLed::onColor() const
{
    const CQuorvelStyle *style = ourStyle();
    if (!style)
        return Qt::red;
    const int index = colorIndex(CT_MainColor);
    return index >= 0 && index < CColorPalette::EntryCount ? style->colorPalette()->colorPair(index).fillColor()
                                             : QColor();
}

void CGraphicsLed::updateDrawingParams()
{
    QGraphicsEllipseItem::setPen(lampPen(QPalette::Shadow));
    setBrush(isOff() ? QApplication::palette().color(QPalette::Current, QPalette::Dark)
                     : onColor());
    ItemRules::applyLabelStyle(this);
}

void CGraphicsLed::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (speakerWayCount() != 1) {
        paintWays(painter);
        painter->restore();
        return;
    }
    const QRect r = option->rect;
    QRectF square(r.x(), r.y(), r.width(), r.height());
    if (r.width() != r.height()) {
        const int side = qMin(r.width(), r.height());
        square = QRectF((r.left() + r.right()) / 2 - 0.5 * side + 1,
                        (r.top() + r.bottom()) / 2 - 0.5 * side + 1, side, side);
    }
    painter->setPen(lampPen(QPalette::AlternateBase));
    if (workMode() == WM_Operate && state().testFlag(SF_DifferentValues)) {
        painter->setBrush(QApplication::palette().color(QPalette::Current, QPalette::Dark));
        painter->drawEllipse(square);
        painter->setBrush(onColor());
        painter->drawPie(square, 270 * 16, 180 * 16);
    } else {
        painter->setBrush(brush());
        painter->drawEllipse(square);
    }
    painter->restore();
}

void CGraphicsLed::paintWays(QPainter *painter)
{
    if (!subItems())
        return;
    QFont font = painter->font();
    if (const CQuorvelStyle *style = ourStyle()) {
        const QFont way = style->font(wayFont);
        if (way.pixelSize() > 0)
            font.setPixelSize(way.pixelSize());
        else
            font.setPointSizeF(way.pointSizeF());
    }
    painter->setFont(font);
    const QFontMetricsF metrics(font);
    const qreal fh = metrics.height();
    const QRectF r = rect();
    const int n = speakerWayCount();
    if (n < 1) // a record may bring no way at all
        return;
    const qreal gaps = wayGap * n - wayGap;
    const bool namesOn = wayNamesVisible();

    QList<const CGraphicsLed *> lamps { this };
    for (CControlData *way : subItems()->items())
        lamps.append(dynamic_cast<const CGraphicsLed *>(way));
    qreal widest = 0;
    if (namesOn)
        for (const CGraphicsLed *led : lamps)
            if (led && !led->m_wayName.isEmpty())
                widest = qMax(widest, metrics.horizontalAdvance(led->m_wayName));

    const QPen pen = lampPen(QPalette::AlternateBase);
    const QPen textPen(QApplication::palette().color(QPalette::Current, QPalette::WindowText));
    auto drawLamp = [&](const CGraphicsLed *led, const QRectF &lampRect, const QRectF &textRect,
                        bool names, int alignment) {
        if (!led)
            return;
        painter->setBrush(led->brush());
        painter->setPen(pen);
        painter->drawEllipse(lampRect);
        if (names) {
            painter->setPen(textPen);
            painter->drawText(textRect, led->m_wayName, QTextOption(Qt::Alignment(alignment)));
        }
    };

    if (CControlData::orientation() == Qt::Vertical) {
        const qreal d = qMin((r.height() - gaps) / n, r.width());
        const bool fits = widest + d + 10 <= r.width();
        const qreal t = fits ? widest : 0;
        const qreal x0 = qMax(0.0, qreal(int((r.width() - d - t) * 0.5)));
        const qreal y0 = qMax(0.0, qreal(int(r.height() * 0.5 + r.y() - (n * d + gaps) * 0.5)));
        QRectF textRect(x0 - 5, y0, t, d);
        QRectF lampRect(x0 + t, y0, d, d);
        const bool names = namesOn && widest > 0 && fits;
        for (int i = lamps.size() - 1; i >= 0; --i) {
            drawLamp(lamps[i], lampRect, textRect, names, Qt::AlignRight | Qt::AlignVCenter);
            textRect.translate(0, d + wayGap);
            lampRect.translate(0, d + wayGap);
        }
        return;
    }
    const qreal d = qMin((r.width() - gaps) / n, r.height());
    const qreal x0 = int(r.width() * 0.5 + r.x() - (n * d + gaps) * 0.5);
    const qreal y0 = int(r.height() * 0.5 + r.y() - 0.5 * d);
    QRectF lampRect(x0, y0, d, d);
    QRectF textRect(x0, y0 + d + wayGap, widest, fh);
    const bool names = namesOn && widest > 0;
    for (const CGraphicsLed *led : lamps) {
        drawLamp(led, lampRect, textRect, names, Qt::AlignLeft | Qt::AlignVCenter);
        textRect.translate(d + wayGap, 0);
        lampRect.translate(d + wayGap, 0);
    }
}

} // namespace quorvel::Gui::Graphics::Items
