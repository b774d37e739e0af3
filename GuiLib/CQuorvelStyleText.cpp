// Text painting of the application style, plain or as outlined paths.
#include "CQuorvelStyle.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel::Gui {

void CQuorvelStyle::drawItemText(QPainter *painter, const QRect &rect, int flags,
                                 const QPalette &pal, bool, const QString &text,
                                 QPalette::ColorRole textRole) const
{
    if (text.isEmpty() || !painter)
        return;
    const QPen oldPen = painter->pen();
    const QBrush oldBrush = painter->brush();
    const QFont oldFont = painter->font();
    const bool oldAntialias = painter->testRenderHint(QPainter::Antialiasing);

    const QBrush fill = textRole == QPalette::NoRole ? oldPen.brush() : pal.brush(textRole);
    painter->setRenderHint(QPainter::Antialiasing, true);
    if (!m_useOutline) {
        painter->setBrush(fill);
        painter->setPen(textRole == QPalette::NoRole ? QPen(pal.color(QPalette::Text))
                                                     : QPen(pal.color(textRole)));
        QFont font = oldFont;
        font.setStyleStrategy(QFont::ForceOutline);
        painter->setFont(font);
        painter->drawText(rect, flags, text);
    } else {
        QFont bolder = oldFont;
        bolder.setWeight(qMin(oldFont.weight() + 30, 99));
        bolder.setStyleStrategy(QFont::ForceOutline);
        const QFontMetricsF metrics(oldFont);
        const QRectF bounds = painter->boundingRect(QRectF(rect), flags, text);
        qreal x = bounds.left() - 1;
        const qreal y = bounds.top() + metrics.ascent();
        QPainterPath path;
        for (const QChar ch : text) {
            if (ch == QLatin1Char('&'))
                continue;
            path.addText(QPointF(x, y), bolder, QString(ch));
            x += metrics.horizontalAdvance(ch) + 0.4;
        }
        painter->setBrush(fill);
        painter->setPen(QPen(m_textOutlineColor));
        painter->drawPath(path);
    }

    painter->setRenderHint(QPainter::Antialiasing, oldAntialias);
    painter->setFont(oldFont);
    painter->setBrush(oldBrush);
    painter->setPen(oldPen);
}

} // namespace quorvel::Gui
