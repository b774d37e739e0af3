#pragma once
// Chevron handle that moves left and right: frequency handles and the Q strip's handle.

#include "CEqGrabberItem.h"

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT CFrequencyGrabberItem : public CEqGrabberItem
{
    Q_OBJECT

public:
    explicit CFrequencyGrabberItem(bool east, QGraphicsItem *parent = nullptr);

    void setPaintDirections(quorvel::CoreLib::Directions directions) override;
    void updatePoints(const QRectF &rect) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
};

} // namespace quorvel::Gui::Graphics
