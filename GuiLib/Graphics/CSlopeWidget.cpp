// Slope square: order handles placed and snapped on a circle.
#include "CSlopeWidget.h"

#include "COrderGrabberItem.h"
#include "EqClamp.h"

#include <algorithm>
#include <cmath>

namespace quorvel::Gui::Graphics {

namespace {

constexpr double radius = 80.0;
constexpr double toRadians = 3.1415926535 / 180.0;
constexpr double toDegrees = 180.0 / 3.1415926535;

} // namespace

CSlopeWidget::CSlopeWidget(bool paintEast, bool isSecondOrder, QGraphicsItem *parent)
    : QGraphicsWidget(parent)
    , m_isSecondOrder(isSecondOrder)
    , m_paintEast(paintEast)
{
    m_firstGrabber = new COrderGrabberItem(this);
    m_secondGrabber = new COrderGrabberItem(this);
    for (COrderGrabberItem *grabber : {m_firstGrabber, m_secondGrabber}) {
        grabber->setFlags(grabber->flags() | ItemIsSelectable | ItemSendsGeometryChanges
                          | ItemIsMovable);
        grabber->show();
        connect(grabber, &CEqGrabberItem::positionChanged, this, &CSlopeWidget::onPositionChanged,
                Qt::QueuedConnection);
        connect(grabber, &COrderGrabberItem::positionChanging, this,
                &CSlopeWidget::onPositionChanging, Qt::DirectConnection);
    }
    setFlag(ItemSendsGeometryChanges, true);
    hide();
    setGeometry(0, 0, 200, 200);
    updateGrabberQuadrants();
}

CSlopeWidget::~CSlopeWidget()
{
    delete m_firstGrabber;
    m_firstGrabber = nullptr;
    delete m_secondGrabber;
    m_secondGrabber = nullptr;
}

int CSlopeWidget::degreesPerOrder() const
{
    if (m_maximumOrder <= m_minimumOrder)
        return 0;
    return 90 / (m_maximumOrder - m_minimumOrder);
}

int CSlopeWidget::orderAtAngle(double degrees) const
{
    const double step = degreesPerOrder();
    return truncateToInt((step / 2 + degrees) / step) + 1;
}

void CSlopeWidget::setOrderRange(int min, int max)
{
    m_minimumOrder = min;
    m_maximumOrder = max;
    if (max >= min) {
        if (m_order < min)
            m_order = min;
        else if (m_order > max)
            m_order = max;
    }
    updateGrabberPositions();
}

void CSlopeWidget::setOrder(int order)
{
    if (order < m_minimumOrder || order > m_maximumOrder)
        return;
    m_order = order;
    updateGrabberPositions();
}

void CSlopeWidget::setGain(double gain)
{
    m_gain = gain;
    updateGrabberQuadrants();
    updateGrabberPositions();
}

void CSlopeWidget::setPaintEast(bool paintEast)
{
    m_paintEast = paintEast;
    updateGrabberQuadrants();
    updateGrabberPositions();
}

void CSlopeWidget::updateGrabberQuadrants()
{
    const bool rising = (m_paintEast && m_gain >= 0) || (!m_paintEast && m_gain < 0);
    m_firstGrabber->setQuadrant(rising ? 2 : 1);
    m_secondGrabber->setQuadrant(rising ? 4 : 3);
}

bool CSlopeWidget::calculateGrabberPosition(int order, double &x, double &y) const
{
    if (order <= 0)
        return false;
    const double angle = (order - 1) * degreesPerOrder() * toRadians;
    x = radius * std::cos(angle);
    y = radius * std::sin(angle);
    return true;
}

QPointF CSlopeWidget::grabberPositionForOrder(int order, bool first) const
{
    double c = 0;
    double s = 0;
    calculateGrabberPosition(std::max(order, 1), c, s);
    const QPointF centre = boundingRect().center();
    const COrderGrabberItem *grabber = first ? m_firstGrabber : m_secondGrabber;
    const bool lower = grabber->quadrant() == 2 || grabber->quadrant() == 4;
    QPointF position;
    if (first)
        position = QPointF(centre.x() + c, lower ? centre.y() + s : centre.y() - s);
    else
        position = QPointF(centre.x() - c, lower ? centre.y() - s : centre.y() + s);
    return grabber->mapFromCenter(position);
}

void CSlopeWidget::updateGrabberPositions()
{
    if (degreesPerOrder() <= 0)
        return;
    if (!m_firstGrabber->isDragging())
        m_firstGrabber->setPos(grabberPositionForOrder(m_order, true));
    if (!m_secondGrabber->isDragging())
        m_secondGrabber->setPos(grabberPositionForOrder(m_order, false));
}

QRectF CSlopeWidget::quadrantRect(int quadrant) const
{
    const QRectF r = boundingRect();
    const QPointF c = r.center();
    switch (quadrant) {
    case 1:
        return QRectF(QPointF(c.x(), r.top()), QPointF(r.right(), c.y()));
    case 2:
        return QRectF(c, r.bottomRight());
    case 3:
        return QRectF(QPointF(r.left(), c.y()), QPointF(c.x(), r.bottom()));
    case 4:
        return QRectF(r.topLeft(), c);
    default:
        return r;
    }
}

QPointF CSlopeWidget::translateToQuadrant(QPointF p, int quadrant) const
{
    const QRectF q = quadrantRect(quadrant);
    if (q.contains(p))
        return p;
    p.setX(std::max(q.left(), std::min(q.right(), p.x())));
    p.setY(std::max(q.top(), std::min(q.bottom(), p.y())));
    return p;
}

bool CSlopeWidget::isValidGrabberPosition(QPointF position, COrderGrabberItem *grabber) const
{
    if (!grabber)
        return false;
    return quadrantRect(grabber->quadrant()).contains(position);
}

void CSlopeWidget::onPositionChanging(QPointF &newPos)
{
    auto *grabber = qobject_cast<COrderGrabberItem *>(sender());
    if (!grabber || (grabber != m_firstGrabber && grabber != m_secondGrabber)
        || !grabber->isDragging() || grabber->quadrant() < 1 || degreesPerOrder() <= 0)
        return;
    const QPointF centre = boundingRect().center();
    const QPointF p = translateToQuadrant(grabber->mapToCenter(newPos), grabber->quadrant());
    double dx = std::abs(centre.x() - p.x());
    if (p.x() == centre.x())
        dx = 1;
    const double angle = std::atan(std::abs(centre.y() - p.y()) / dx) * toDegrees;
    newPos = grabberPositionForOrder(orderAtAngle(angle), grabber == m_firstGrabber);
}

void CSlopeWidget::onPositionChanged(double, double)
{
    auto *grabber = qobject_cast<COrderGrabberItem *>(sender());
    if (!grabber || (grabber != m_firstGrabber && grabber != m_secondGrabber)
        || !grabber->isDragging() || degreesPerOrder() <= 0)
        return;
    const QPointF centre = boundingRect().center();
    const QPointF h = grabber->centerPos();
    const double dx = std::abs(h.x() - centre.x());
    const double dy = std::abs(h.y() - centre.y());
    // A handle on the centre has no angle: it keeps the current order.
    const int order = dx == 0 && dy == 0 ? m_order
                                         : orderAtAngle(std::atan2(dy, dx) * toDegrees);
    emit orderChanged(order, m_isSecondOrder);
}

void CSlopeWidget::setCenterGrabber(CEqGrabberItem *grabber)
{
    m_centerGrabber = grabber;
    if (grabber)
        recalculatePosition();
    updateGrabberPositions();
}

void CSlopeWidget::recalculatePosition()
{
    if (!m_centerGrabber)
        return;
    const QPointF target = m_centerGrabber->mapToScene(m_centerGrabber->boundingRect().center());
    const QPointF own = mapToScene(QPointF(100, 100));
    const QPointF delta = parentItem()
                              ? parentItem()->mapFromScene(target) - parentItem()->mapFromScene(own)
                              : target - own;
    setPos(pos() + delta);
    setZValue(m_centerGrabber->zValue());
    const double w = size().width();
    const double h = size().height();
    m_secondGrabber->setDraggingLimits(0, 0, w / 2, h);
    m_firstGrabber->setDraggingLimits(w / 2, 0, w, h);
}

void CSlopeWidget::setClipRect(const QRectF &rect)
{
    m_clipRect = rect;
    updateGrabberClipping();
}

void CSlopeWidget::updateGrabberClipping()
{
    const QRectF mapped = mapRectFromParent(m_clipRect);
    m_firstGrabber->setClipRect(mapped);
    m_secondGrabber->setClipRect(mapped);
}

QVariant CSlopeWidget::itemChange(GraphicsItemChange change, const QVariant &value)
{
    const QVariant result = QGraphicsWidget::itemChange(change, value);
    if (change == ItemPositionHasChanged && m_firstGrabber && m_secondGrabber)
        updateGrabberClipping();
    return result;
}

} // namespace quorvel::Gui::Graphics
