#pragma once
// A line of fixed thickness that takes part in a graphics layout: its minimum and maximum
// sizes alone decide its size, and it fills its layout geometry with its brush.

#include <QBrush>
#include <QGraphicsItem>
#include <QGraphicsLayoutItem>

namespace P7742::GUI::DetailsViews {

class CGraphicsLineLayoutItem : public QGraphicsItem, public QGraphicsLayoutItem
{
public:
    explicit CGraphicsLineLayoutItem(QGraphicsItem *parent = nullptr, Qt::Orientation orientation = Qt::Horizontal);

    Qt::Orientation orientation() const { return m_orientation; }
    void setOrientation(Qt::Orientation orientation) { m_orientation = orientation; }
    QBrush brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    void setLineThickness(int pixels);
    void setLineLength(int pixels);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    void setGeometry(const QRectF &rect) override;

protected:
    QSizeF sizeHint(Qt::SizeHint which, const QSizeF &constraint = QSizeF()) const override;

private:
    QBrush m_brush;
    Qt::Orientation m_orientation;
};

} // namespace P7742::GUI::DetailsViews
