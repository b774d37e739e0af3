#pragma once
// Square with two order handles opposite each other on a circle round its centre; the angle of
// the line through them stands for a filter order.

#include "penvik_global.h"

#include <QGraphicsWidget>

namespace quorvel::Gui::Graphics {

class CEqGrabberItem;
class COrderGrabberItem;

class PENVIK_EXPORT CSlopeWidget : public QGraphicsWidget
{
    Q_OBJECT

public:
    CSlopeWidget(bool paintEast, bool isSecondOrder, QGraphicsItem *parent = nullptr);
    ~CSlopeWidget() override;

    void setOrderRange(int min, int max);
    int minimumOrder() const { return m_minimumOrder; }
    int maximumOrder() const { return m_maximumOrder; }
    // Accepted within the order range only.
    void setOrder(int order);
    int order() const { return m_order; }
    void setGain(double gain);
    double gain() const { return m_gain; }
    void setPaintEast(bool paintEast);
    bool isPaintEast() const { return m_paintEast; }
    void setIsSecondOrder(bool isSecondOrder) { m_isSecondOrder = isSecondOrder; }
    bool isSecondOrder() const { return m_isSecondOrder; }
    void setCenterGrabber(CEqGrabberItem *grabber);
    CEqGrabberItem *centerGrabber() const { return m_centerGrabber; }
    void updateGrabberQuadrants();
    // x = R cos a(order), y = R sin a(order); false for an order of 0 or less.
    bool calculateGrabberPosition(int order, double &x, double &y) const;
    // Top-left position of the first or second handle for an order.
    QPointF grabberPositionForOrder(int order, bool first) const;
    bool isValidGrabberPosition(QPointF position, COrderGrabberItem *grabber) const;
    QPointF translateToQuadrant(QPointF position, int quadrant) const;
    QRectF clipRect() const { return m_clipRect; }
    void setClipRect(const QRectF &rect);
    void updateGrabberClipping();
    COrderGrabberItem *firstGrabber() const { return m_firstGrabber; }
    COrderGrabberItem *secondGrabber() const { return m_secondGrabber; }

signals:
    void orderChanged(int newOrder, bool isSecondOrder);

public slots:
    void onPositionChanged(double x, double y);
    void onPositionChanging(QPointF &newPos);
    void recalculatePosition();
    void updateGrabberPositions();

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    // Degrees per order; 0 while the range has no maximum above its minimum.
    int degreesPerOrder() const;
    int orderAtAngle(double degrees) const;
    QRectF quadrantRect(int quadrant) const;

    CEqGrabberItem *m_centerGrabber = nullptr;
    QRectF m_clipRect = QRectF(0, 0, 0, 0);
    double m_gain = 0.0;
    COrderGrabberItem *m_firstGrabber = nullptr;
    COrderGrabberItem *m_secondGrabber = nullptr;
    bool m_isSecondOrder = false;
    int m_maximumOrder = 0;
    int m_minimumOrder = 0;
    int m_order = 1;
    bool m_paintEast = false;
};

} // namespace quorvel::Gui::Graphics
