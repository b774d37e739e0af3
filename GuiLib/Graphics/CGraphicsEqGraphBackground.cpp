// EQ graph: the cached background with frame, grid lines and axis labels.
#include "CGraphicsEqGraph.h"

#include "EqClamp.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>

#include <cmath>

namespace quorvel::Gui::Graphics {

namespace {

bool hasFraction(double value)
{
    double whole = 0.0;
    return std::modf(value, &whole) != 0.0;
}

} // namespace

void CGraphicsEqGraph::paintGraphBackground(QPainter *painter, const QStyleOptionGraphicsItem *)
{
    const QRectF g = m_graphRect;
    if (g.width() <= 0 || g.height() <= 0)
        return;
    const QPalette palette = QGuiApplication::palette();
    const QRectF r(0, 0, boundingRect().width(), boundingRect().height());

    painter->save();
    // Only a view scaled by a non-integer factor needs smoothing of the grid.
    const bool scaled = hasFraction(m_paintTransform.m11()) || hasFraction(m_paintTransform.m22());
    painter->setRenderHint(QPainter::Antialiasing, scaled);
    painter->fillRect(r, palette.brush(QPalette::Current, QPalette::Mid));

    painter->setPen(palette.color(QPalette::Current, QPalette::Text));
    painter->setBrush(palette.brush(QPalette::Current, QPalette::Window));
    painter->drawRect(QRect(truncateToInt(g.x()), truncateToInt(g.y()), truncateToInt(g.width() - 1),
                            truncateToInt(g.height() - 1)));
    painter->setBrush(Qt::NoBrush);

    double positions[4] = {0, 0, 0, 0};
    QPainterPath minor;
    LogGridLinesPath(g, positions, 4, minor);
    painter->setPen(palette.color(QPalette::Current, QPalette::Mid));
    painter->drawPath(minor);
    QPainterPath main;
    MainGridLinesPath(g, positions, 4, main);
    painter->setPen(palette.color(QPalette::Current, QPalette::Text));
    painter->drawPath(main);

    QFont font = painter->font();
    font.setStyleStrategy(QFont::PreferQuality);
    painter->setFont(font);
    drawLabels(painter, positions);
    painter->restore();
}

void CGraphicsEqGraph::drawLabels(QPainter *painter, const double *positions)
{
    const QRectF g = m_graphRect;
    const QFontMetricsF metrics(painter->font());
    const double fh = metrics.height();
    const int m = QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin);

    if (m_maximumGain >= m_minimumGain) {
        // Six dB apart from the top; a guard against a range too wide to label.
        int labels = 0;
        for (double v = m_maximumGain; v >= m_minimumGain && labels < 1000; v -= 6.0, ++labels) {
            const double row = gainToPixelpos(v);
            painter->drawText(QRectF(0, row + g.y() - fh / 2, g.x() - m, fh),
                              Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                              QStringLiteral("%1").arg(v, 0, 'g', -1));
        }
    }

    static const char *const texts[] = {"20", "100", "1k", "10k", "20k"};
    const double top = g.y() + g.height() + m;
    for (int i = 0; i < 5; ++i) {
        const QString text = QString::fromLatin1(texts[i]);
        const double width = metrics.horizontalAdvance(text);
        double left = 0;
        if (i == 0)
            left = g.x() - 2;
        else if (i < 4)
            left = g.x() + positions[i] - width / 2;
        else
            left = g.x() + g.width() - width / 2;
        // Not clipped to the advance width: a glyph may reach a little beyond it.
        painter->drawText(QRectF(left, top, width, fh),
                          Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextDontClip, text);
    }
}

void CGraphicsEqGraph::LogGridLinesPath(const QRectF &rect, double *positions, int,
                                        QPainterPath &path)
{
    const double d = rect.width() / 3.0;
    const double o = d * 0.30102999566398125;
    positions[0] = -o;
    positions[1] = d - o;
    positions[2] = 2 * d - o;
    positions[3] = 3 * d - o;
    const double y1 = rect.y() + 1;
    const double y2 = rect.y() + rect.height() - 3;
    for (int f = 20; f <= 90; f += 10) {
        const double x = rect.x() + truncateToInt((std::log10(double(f)) - 1.0) * d);
        for (int k = 0; k < 3; ++k) {
            if (k == 0 && f == 20)
                continue;
            path.moveTo(positions[k] + x, y1);
            path.lineTo(positions[k] + x, y2);
        }
    }
    const auto horizontal = [&](double gain) {
        const double y = gainToPixelpos(gain);
        path.moveTo(rect.x() + 1, rect.y() + y);
        path.lineTo(rect.x() + rect.width() - 2, rect.y() + y);
    };
    int lines = 0;
    for (double g = m_maximumGain - 6.0; g > m_minimumGain && lines < 1000; g -= 6.0, ++lines)
        horizontal(g);
    horizontal(0.0);
}

void CGraphicsEqGraph::MainGridLinesPath(const QRectF &rect, double *positions, int count,
                                         QPainterPath &path)
{
    for (int i = 0; i < count; ++i) {
        const double p = positions[i];
        if (p <= 0)
            continue;
        path.moveTo(rect.x() + p, rect.y() + 1);
        path.lineTo(rect.x() + p, rect.y() + rect.height() - 2);
    }
}

} // namespace quorvel::Gui::Graphics
