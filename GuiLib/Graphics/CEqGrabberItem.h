#pragma once
// Base of the EQ editor's handles: a 40 x 40 widget that limits its drag to allowed directions
// and a rectangle, reports where it went and draws a diamond outline or parts of it.

#include "penvik_global.h"

#include "dataTypes/Direction.h"

#include <QGraphicsWidget>

#include <array>
#include <functional>

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT CEqGrabberItem : public QGraphicsWidget
{
    Q_OBJECT

public:
    using Directions = CoreLib::Directions;

    explicit CEqGrabberItem(QGraphicsItem *parent = nullptr);
    ~CEqGrabberItem() override;

    QPointF centerPos() const;
    void setCenterPos(const QPointF &position);
    QPointF mapToCenter(const QPointF &position) const;
    QPointF mapFromCenter(const QPointF &position) const;

    QRectF clipRect() const { return m_clipRect; }
    void setClipRect(const QRectF &rect) { m_clipRect = rect; }
    // Limits of the centre of a 40 x 40 handle: each value is stored minus 20.
    void setDraggingLimits(double left, double top, double right, double bottom);
    void setDraggingLimits(const QRectF &rect);
    void draggingLimits(double &left, double &top, double &right, double &bottom) const;
    Directions moveDirections() const { return m_moveDirections; }
    Directions paintDirections() const { return m_paintDirections; }
    bool isPaintEast() const { return m_paintDirections.testFlag(CoreLib::East); }
    bool isPaintWest() const { return m_paintDirections.testFlag(CoreLib::West); }
    bool isPaintSouth() const { return m_paintDirections.testFlag(CoreLib::South); }
    bool isPaintNorth() const { return m_paintDirections.testFlag(CoreLib::North); }
    bool isDragging() const { return m_dragging; }
    static double grabberPenWidth() { return 3.0; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

signals:
    // The new position; only during a drag when it really changed.
    void positionChanged(double x, double y);
    // Difference to the previous position, on every position change.
    void movedBy(double x, double y);

public slots:
    virtual bool isGeqGrabber() const;
    virtual void setMoveDirections(quorvel::CoreLib::Directions directions);
    virtual void setPaintDirections(quorvel::CoreLib::Directions directions);
    virtual void updatePoints(const QRectF &rect);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    void setDragging(bool dragging) { m_dragging = dragging; }
    // Selectable, movable and reporting its geometry changes.
    void makeDraggable();
    // A chevron handle: moves and paints along one axis only.
    void initChevron(Directions axis, CoreLib::Direction painted);
    // Paint directions limited to an axis.
    void setAxisPaintDirections(Directions directions, Directions axis);
    // The direction and limit rules applied to a proposed position.
    QPointF limitedPosition(const QPointF &proposed) const;
    // True when x or y differ by more than 1e-12.
    static bool positionDiffers(const QPointF &a, const QPointF &b);
    // Emits positionChanged when the position moves by more than 1e-12.
    void reportPosition(const QPointF &previous, const QPointF &position);
    // For handles that start a drag only 3 screen pixels away from the press and perhaps only
    // with permission: true when the move goes on to the toolkit.
    bool acceptDragMove(QGraphicsSceneMouseEvent *event, const std::function<bool()> &start);
    // Release of such a handle: finish (only while dragging), clear dragging, toolkit, repaint.
    void releaseDrag(QGraphicsSceneMouseEvent *event, const std::function<void()> &finish);
    // The outline pen and the clip; the caller restores the painter.
    void preparePainter(QPainter *painter) const;
    // Draws one chevron of three outline points.
    void paintChevron(QPainter *painter) const;

    std::array<QPointF, 6> m_points;

private:
    QRectF m_clipRect = QRectF(0, 0, 0, 0);
    bool m_dragging = false;
    double m_bottomLimit = 0;
    double m_leftLimit = 0;
    double m_rightLimit = 0;
    double m_topLimit = 0;
    Directions m_moveDirections = CoreLib::AllDirections;
    Directions m_paintDirections = CoreLib::AllDirections;
};

} // namespace quorvel::Gui::Graphics
