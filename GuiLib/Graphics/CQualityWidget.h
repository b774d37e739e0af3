#pragma once
// Horizontal strip with one handle whose distance from the strip's inner end sets a Q on a
// logarithmic scale.

#include "penvik_global.h"

#include "dataTypes/CDumpObject.h"
#include "dataTypes/Direction.h"

#include <QGraphicsWidget>

namespace quorvel::Gui::Graphics {

class CFrequencyGrabberItem;

class PENVIK_EXPORT CQualityWidget : public QGraphicsWidget, public CoreLib::CDumpObject
{
    Q_OBJECT

public:
    explicit CQualityWidget(bool east, QGraphicsItem *parent = nullptr);
    ~CQualityWidget() override;

    void dump(int) const override {}

    double quality() const { return m_quality; }
    // Accepted within the range only: stores it and moves the handle.
    void setQuality(double quality);
    double minimumQuality() const { return m_minimumQuality; }
    double maximumQuality() const { return m_maximumQuality; }
    // Stores the range and recomputes the constants; the handle stays.
    void setQualityRange(double min, double max);
    void calcConstants();
    double distanceToQuality(double distance) const;
    double qualityToDistance(double quality) const;
    void updateGrabberPosition();
    double DragWidth() const;

    QRectF clipRect() const { return m_clipRect; }
    void setClipRect(const QRectF &rect);
    void updateGrabberClipping();
    bool isDragging() const;
    CoreLib::Directions moveDirections() const;
    CoreLib::Directions paintDirections() const;
    void setMoveDirections(CoreLib::Directions directions);
    void setPaintDirections(CoreLib::Directions directions);
    CFrequencyGrabberItem *grabber() const { return m_grabber; }
    bool isEast() const { return m_east; }

signals:
    void qualityChanged(double newQuality);

public slots:
    void onPositionChanged(double x, double y);

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    QRectF m_clipRect = QRectF(0, 0, 0, 0);
    double m_qualityStep = 1.0;
    // A child of the strip, deleted with it.
    CFrequencyGrabberItem *m_grabber = nullptr;
    double m_distanceFactor = 0.0;
    double m_distanceOffset = 0.0;
    double m_maximumQuality = 25.0;
    double m_minimumQuality = 0.5;
    double m_quality = 0.5;
    bool m_east = true;
};

} // namespace quorvel::Gui::Graphics
