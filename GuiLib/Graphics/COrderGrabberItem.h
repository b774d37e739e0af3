#pragma once
// Handle of a slope square; the square corrects its position while it is dragged.

#include "CEqGrabberItem.h"

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT COrderGrabberItem : public CEqGrabberItem
{
    Q_OBJECT

public:
    explicit COrderGrabberItem(QGraphicsItem *parent = nullptr);
    COrderGrabberItem(int quadrant, QGraphicsItem *parent);

    // 1 top-right, 2 bottom-right, 3 bottom-left, 4 top-left; -1 the whole square.
    int quadrant() const { return m_quadrant; }
    void setQuadrant(int quadrant);

signals:
    // Receivers may change the proposed position.
    void positionChanging(QPointF &newPos);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    int m_quadrant = -1;
};

} // namespace quorvel::Gui::Graphics
