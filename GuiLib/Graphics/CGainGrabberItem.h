#pragma once
// Chevron handle that moves up and down and changes the selected band's gain.

#include "CEqGrabberItem.h"

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT CGainGrabberItem : public CEqGrabberItem
{
    Q_OBJECT

public:
    explicit CGainGrabberItem(bool north, QGraphicsItem *parent = nullptr);

    void setPaintDirections(quorvel::CoreLib::Directions directions) override;
    void updatePoints(const QRectF &rect) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

signals:
    void dragStarting(double y);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace quorvel::Gui::Graphics
