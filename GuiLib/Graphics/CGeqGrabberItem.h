#pragma once
// Handle of one graphic-EQ band: moves up and down only, after the owner permits the drag.

#include "CEqGrabberItem.h"

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT CGeqGrabberItem : public CEqGrabberItem
{
    Q_OBJECT

public:
    explicit CGeqGrabberItem(QGraphicsItem *parent = nullptr);

    double frequency() const { return m_frequency; }
    void setFrequency(double frequency) { m_frequency = frequency; }
    bool isGeqGrabber() const override;

signals:
    void dragPermitted(double frequency, bool &permitted);
    void dragStarted(double frequency, double y, bool &permitted);
    void dragFinished(double frequency, double y);

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    double m_frequency = 0.0;
};

} // namespace quorvel::Gui::Graphics
