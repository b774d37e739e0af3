// EQ graph: value mapping, frequency columns, curves and painting.
#include "CGraphicsEqGraph.h"

#include "EqClamp.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionGraphicsItem>

#include <algorithm>
#include <cmath>

namespace quorvel::Gui::Graphics {

namespace {

// Pixels between the outer axis labels and the item's edges (two, and one for a glyph that
// reaches past its advance).
constexpr double labelClearance = 3;

} // namespace

CGraphicsEqGraph::CGraphicsEqGraph(QGraphicsItem *parent)
    : QGraphicsRectItem(parent)
{
    init();
}

CGraphicsEqGraph::CGraphicsEqGraph(const QRectF &rect, QGraphicsItem *parent)
    : QGraphicsRectItem(rect, parent)
{
    init();
}

CGraphicsEqGraph::CGraphicsEqGraph(qreal x, qreal y, qreal w, qreal h, QGraphicsItem *parent)
    : QGraphicsRectItem(x, y, w, h, parent)
{
    init();
}

CGraphicsEqGraph::~CGraphicsEqGraph() = default;

void CGraphicsEqGraph::init()
{
    // The signal and slot argument types, for queued connections and signal spies.
    static const bool registered = [] {
        qRegisterMetaType<EqBandNumber>("quorvel::Gui::Graphics::EqBandNumber");
        qRegisterMetaType<CurveNumberKey>("quorvel::Gui::Graphics::CurveNumberKey");
        qRegisterMetaType<CCurveData>("quorvel::Gui::Graphics::CCurveData");
        return true;
    }();
    Q_UNUSED(registered)
    // The graph draws its own frame; without a pen the bounding rectangle is the rectangle.
    setPen(Qt::NoPen);
    setGraphicsItem(this);
}

double CGraphicsEqGraph::gainToRow(double gain) const
{
    const double span = m_maximumGain - m_minimumGain;
    if (span == 0.0)
        return 0.0;
    if (std::isnan(gain))
        gain = 0.0;
    const double height = m_graphRect.height();
    const double row = (height - 2.0) * (m_maximumGain - gain) / span;
    if (std::isnan(row))
        return 0.0;
    // Far outside rows are clipped by the painting anyway.
    const double a = -4.0 * height;
    const double b = 5.0 * height;
    return std::max(std::min(a, b), std::min(std::max(a, b), row));
}

double CGraphicsEqGraph::gainToPixelpos(double gain) const
{
    return double(truncateToInt(std::floor(gainToRow(gain))));
}

double CGraphicsEqGraph::pixelposToGain(double y) const
{
    const double rows = m_graphRect.height() - 2.0;
    if (!(rows > 0.0))
        return m_maximumGain;
    y = std::max(0.0, std::min(rows, y));
    return m_maximumGain - (m_maximumGain - m_minimumGain) * y / rows;
}

double CGraphicsEqGraph::pixelposToFrequency(double x) const
{
    if (std::isnan(x))
        return 0.0;
    const int i = truncateToInt(x);
    if (i < 0 || i >= m_frequencies.size())
        return 0.0;
    return m_frequencies[i];
}

int CGraphicsEqGraph::indexOfFrequency(double frequency) const
{
    if (m_frequencies.isEmpty())
        return -1;
    if (m_frequencies.size() == 1 || frequency <= m_frequencies.first())
        return 0;
    if (frequency >= m_frequencies.last())
        return m_frequencies.size() - 1;
    const auto it = std::lower_bound(m_frequencies.cbegin(), m_frequencies.cend(), frequency);
    return int(it - m_frequencies.cbegin());
}

QPointF CGraphicsEqGraph::curvePoint(int curveIndex, int pointIndex) const
{
    if (curveIndex < 0 || curveIndex >= m_curves.size())
        return QPointF(0, 0);
    const QPolygonF &points = m_curves[curveIndex].points();
    const int count = points.size();
    if (pointIndex < 0 || pointIndex >= count)
        return QPointF(0, 0);
    if (pointIndex == 0 && count >= 2)
        return points[1];
    if (pointIndex == count - 1 && count > 1)
        return points[count - 2];
    return points[pointIndex];
}

void CGraphicsEqGraph::setCurve(const CCurveData &curve, int index, bool redraw)
{
    if (index < 0)
        return;
    if (index >= m_curves.size())
        m_curves.resize(index + 1);
    m_curves[index] = curve;
    if (redraw)
        update(boundingRect());
}

void CGraphicsEqGraph::removeCurve(int index, bool redraw)
{
    if (index < 0 || index >= m_curves.size())
        return;
    m_curves.remove(index);
    if (redraw)
        update(boundingRect());
}

void CGraphicsEqGraph::clearCurves(bool redraw)
{
    if (m_curves.isEmpty())
        return;
    m_curves.clear();
    if (redraw)
        update(boundingRect());
}

void CGraphicsEqGraph::setGainRange(double min, double max, bool redraw)
{
    if (min > max)
        return;
    bool changed = false;
    if (min != m_minimumGain) {
        m_minimumGain = min;
        changed = true;
    }
    if (max != m_maximumGain) {
        m_maximumGain = max;
        changed = true;
    }
    if (changed && redraw)
        update(boundingRect());
}

void CGraphicsEqGraph::setMargins(const QMargins &margins, bool redraw)
{
    if (margins == m_margins)
        return;
    m_margins = margins;
    invalidateGraphRect();
    if (redraw)
        update(boundingRect());
}

void CGraphicsEqGraph::setRect(QRectF rectangle)
{
    invalidateGraphRect();
    setPos(rectangle.topLeft());
    QGraphicsRectItem::setRect(0, 0, rectangle.width(), rectangle.height());
}

void CGraphicsEqGraph::setGeometry(const QRectF &rect)
{
    QGraphicsLayoutItem::setGeometry(rect);
    setRect(rect);
}

QSizeF CGraphicsEqGraph::sizeHint(Qt::SizeHint which, const QSizeF &) const
{
    switch (which) {
    case Qt::MinimumSize:
        return QSizeF(40, 20);
    case Qt::MaximumSize:
        return QSizeF(4294967295.0, 4294967295.0);
    default:
        return QSizeF(540, 270);
    }
}

void CGraphicsEqGraph::repaint()
{
    m_graphRect = QRectF(-1, -1, -1, -1);
    update();
}

void CGraphicsEqGraph::clearNumberFrequency(CurveNumberKey) {}
void CGraphicsEqGraph::clearNumbering() {}
void CGraphicsEqGraph::setFilter(const CoreLib::DataTypes::CEqFilter *) {}
void CGraphicsEqGraph::setNumberFrequency(CurveNumberKey, double, int) {}
void CGraphicsEqGraph::setNumbersVisible(bool) {}
void CGraphicsEqGraph::updateNumberPositions(int) {}
void CGraphicsEqGraph::updateStyleSettings() {}

QVariant CGraphicsEqGraph::itemChange(GraphicsItemChange change, const QVariant &value)
{
    if (change == ItemPositionChange)
        invalidateGraphRect();
    return QGraphicsRectItem::itemChange(change, value);
}

void CGraphicsEqGraph::graphRectHasChanged(const QRectF &)
{
    fillFrequencies(minimumFrequency(), maximumFrequency());
    emit graphRectChanged(m_graphRect);
}

void CGraphicsEqGraph::fillFrequencies(double fmin, double fmax)
{
    if (m_graphRect.width() <= 0 || m_graphRect.height() <= 0) {
        m_frequencies.clear();
        return;
    }
    const int n = truncateToInt(m_graphRect.width());
    if (n < 1)
        return;
    m_frequencyStep = std::pow(fmax / fmin, 1.0 / n);
    m_frequencies.resize(n);
    m_frequencies[0] = fmin;
    for (int i = 1; i < n - 1; ++i)
        m_frequencies[i] = fmin * std::pow(m_frequencyStep, i);
    m_frequencies[n - 1] = fmax;
}

void CGraphicsEqGraph::calculateGraphRect(QPainter *painter, const QSizeF &size)
{
    const QFontMetricsF metrics(painter->font());
    const double fh = metrics.height();
    const int m = QApplication::style()->pixelMetric(QStyle::PM_ButtonMargin);
    const double gainTexts = std::max(metrics.horizontalAdvance(QString::asprintf("%.0f", m_maximumGain)),
                                      metrics.horizontalAdvance(QString::asprintf("%.0f", m_minimumGain)));
    // The outer labels keep clear of the item's edges: the widest gain label on the
    // left, the top gain label half a line above the graph, "20k" centred on its right edge.
    const double left = gainTexts + m_margins.left() + m + labelClearance;
    const double top = fh / 2 + m_margins.top();
    const double right = size.width() - m_margins.right()
                         - metrics.horizontalAdvance(QStringLiteral("20k")) / 2 - labelClearance;
    const double bottom = size.height() - m_margins.bottom() - fh - m;
    m_graphRect = QRectF(left, top, right - left, bottom - top);
    setFlag(ItemSendsGeometryChanges, true);
}

void CGraphicsEqGraph::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    const QRectF bounds = boundingRect();
    const double w = bounds.width();
    const double h = bounds.height();
    // The background is drawn at the device's resolution (twice the pixels at a pixel ratio
    // of 2), so grid and labels stay sharp; each ratio keeps its own until the next layout.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    const bool newRect = (m_graphRect.width() <= 0 || m_graphRect.height() <= 0) && w > 0 && h > 0;
    if (newRect) {
        const QRectF previous = m_graphRect;
        calculateGraphRect(painter, QSizeF(w, h));
        graphRectHasChanged(previous);
        m_backgrounds.clear();
    }
    auto background = std::find_if(m_backgrounds.begin(), m_backgrounds.end(),
                                   [ratio](const QPixmap &p) { return p.devicePixelRatioF() == ratio; });
    if (background == m_backgrounds.end() && (newRect || !m_backgrounds.isEmpty())) {
        QPixmap drawn(truncateToInt(w * ratio), truncateToInt(h * ratio));
        drawn.setDevicePixelRatio(ratio);
        drawn.fill(Qt::transparent);
        m_paintTransform = painter->worldTransform();
        {
            QPainter pixmapPainter(&drawn);
            pixmapPainter.setFont(painter->font());
            paintGraphBackground(&pixmapPainter, option);
        }
        m_backgrounds.append(drawn);
        background = m_backgrounds.end() - 1;
        ++m_backgroundBuilds;
    }
    if (background != m_backgrounds.end())
        painter->drawPixmap(QRectF(0, 0, std::round(w), std::round(h)), *background,
                            QRectF(background->rect()));
    painter->setClipRect(QRectF(m_graphRect.x() + 1, m_graphRect.y(), m_graphRect.width() - 3,
                                m_graphRect.height() - 3),
                         Qt::ReplaceClip);
    for (const CCurveData &curve : qAsConst(m_curves)) {
        if (curve.points().isEmpty())
            continue;
        QPainterPath path;
        path.addPolygon(curve.points());
        painter->fillPath(path, curve.brush());
    }
    for (const CCurveData &curve : qAsConst(m_curves)) {
        painter->setPen(curve.pen());
        painter->drawPolyline(curve.points());
    }
    painter->restore();
}

} // namespace quorvel::Gui::Graphics
