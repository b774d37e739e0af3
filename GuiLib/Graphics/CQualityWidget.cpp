// Q strip: logarithmic mapping between handle position and quality.
#include "CQualityWidget.h"

#include "CFrequencyGrabberItem.h"

#include <QGraphicsSceneResizeEvent>

#include <algorithm>
#include <cmath>

namespace quorvel::Gui::Graphics {

CQualityWidget::CQualityWidget(bool east, QGraphicsItem *parent)
    : QGraphicsWidget(parent)
    , m_east(east)
{
    m_grabber = new CFrequencyGrabberItem(east, this);
    m_grabber->setFlags(m_grabber->flags() | ItemIsSelectable | ItemSendsGeometryChanges
                        | ItemIsMovable);
    m_grabber->show();
    connect(m_grabber, &CEqGrabberItem::positionChanged, this, &CQualityWidget::onPositionChanged,
            Qt::QueuedConnection);
    setFlag(ItemSendsGeometryChanges, true);
    hide();
    setGeometry(0, 0, 282, 40);
    m_grabber->setMoveDirections(CoreLib::East | CoreLib::West);
    calcConstants();
}

CQualityWidget::~CQualityWidget() = default;

double CQualityWidget::DragWidth() const
{
    return size().width() - 20;
}

void CQualityWidget::calcConstants()
{
    m_qualityStep = std::pow(m_maximumQuality / m_minimumQuality, 1.0 / DragWidth());
    m_distanceFactor = 1.0 / std::log10(m_qualityStep);
    m_distanceOffset = std::log10(m_minimumQuality) / std::log10(m_qualityStep);
}

void CQualityWidget::setQualityRange(double min, double max)
{
    m_minimumQuality = min;
    m_maximumQuality = max;
    calcConstants();
}

void CQualityWidget::setQuality(double quality)
{
    if (!(quality >= m_minimumQuality && quality <= m_maximumQuality))
        return;
    m_quality = quality;
    updateGrabberPosition();
}

double CQualityWidget::distanceToQuality(double d) const
{
    const double width = DragWidth();
    if (d <= 0)
        return m_east ? m_maximumQuality : m_minimumQuality;
    if (d >= width)
        return m_east ? m_minimumQuality : m_maximumQuality;
    const double p = m_east ? width - d : d;
    const double q = m_minimumQuality * std::pow(m_qualityStep, p);
    return std::max(m_minimumQuality, std::min(m_maximumQuality, q));
}

double CQualityWidget::qualityToDistance(double quality) const
{
    const double width = DragWidth();
    if (quality >= m_maximumQuality)
        return 0;
    if (quality <= m_minimumQuality)
        return width;
    return width - (std::log10(quality) * m_distanceFactor - m_distanceOffset);
}

void CQualityWidget::onPositionChanged(double x, double)
{
    const double q = distanceToQuality(m_east ? x + 20 : x);
    if (q == m_quality)
        return;
    m_quality = q;
    emit qualityChanged(q);
}

void CQualityWidget::updateGrabberPosition()
{
    if (!m_grabber || m_grabber->isDragging())
        return;
    const double distance = qualityToDistance(m_quality);
    m_grabber->setPos(m_east ? distance - 20 : DragWidth() - distance, 0);
}

void CQualityWidget::resizeEvent(QGraphicsSceneResizeEvent *event)
{
    calcConstants();
    const QSizeF s = event->newSize();
    if (m_east)
        m_grabber->setDraggingLimits(0, 0, s.width() - 20, s.height());
    else
        m_grabber->setDraggingLimits(20, 0, s.width(), s.height());
}

void CQualityWidget::setClipRect(const QRectF &rect)
{
    m_clipRect = rect;
    updateGrabberClipping();
}

void CQualityWidget::updateGrabberClipping()
{
    if (m_grabber)
        m_grabber->setClipRect(mapRectFromParent(m_clipRect));
}

QVariant CQualityWidget::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = QGraphicsWidget::itemChange(change, value);
    if (change == ItemPositionHasChanged)
        updateGrabberClipping();
    return result;
}

bool CQualityWidget::isDragging() const
{
    return m_grabber && m_grabber->isDragging();
}

CoreLib::Directions CQualityWidget::moveDirections() const
{
    return m_grabber ? m_grabber->moveDirections() : CoreLib::Directions();
}

CoreLib::Directions CQualityWidget::paintDirections() const
{
    return m_grabber ? m_grabber->paintDirections() : CoreLib::Directions();
}

void CQualityWidget::setMoveDirections(CoreLib::Directions directions)
{
    if (m_grabber)
        m_grabber->setMoveDirections(directions);
}

void CQualityWidget::setPaintDirections(CoreLib::Directions directions)
{
    if (m_grabber)
        m_grabber->setPaintDirections(directions);
}

} // namespace quorvel::Gui::Graphics
