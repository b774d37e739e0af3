#pragma once
// Main handle of the selected band, at its frequency and gain.

#include "CEqGrabberItem.h"

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT CPeqGrabberItem : public CEqGrabberItem
{
    Q_OBJECT

public:
    explicit CPeqGrabberItem(QGraphicsItem *parent = nullptr);

signals:
    void dragStarting(double y, bool &permitted);
    void dragFinished(double y);

protected:
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
};

} // namespace quorvel::Gui::Graphics
