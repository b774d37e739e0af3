#include "Gui/DetailsViews/CGraphicsLineLayoutItem.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace P7742::GUI::DetailsViews {

CGraphicsLineLayoutItem::CGraphicsLineLayoutItem(QGraphicsItem *parent, Qt::Orientation orientation)
    : QGraphicsItem(parent)
    , m_brush(QGuiApplication::palette().brush(QGuiApplication::palette().currentColorGroup(), QPalette::Base))
    , m_orientation(orientation)
{
    setGraphicsItem(this);
}

void CGraphicsLineLayoutItem::setLineThickness(int pixels)
{
    if (m_orientation == Qt::Horizontal) {
        setMinimumHeight(pixels);
        setMaximumHeight(pixels);
    } else {
        setMinimumWidth(pixels);
        setMaximumWidth(pixels);
    }
}

void CGraphicsLineLayoutItem::setLineLength(int pixels)
{
    if (m_orientation == Qt::Horizontal) {
        setMinimumWidth(pixels);
        setMaximumWidth(pixels);
    } else {
        setMinimumHeight(pixels);
        setMaximumHeight(pixels);
    }
}

QSizeF CGraphicsLineLayoutItem::sizeHint(Qt::SizeHint, const QSizeF &constraint) const
{
    return constraint;
}

void CGraphicsLineLayoutItem::setGeometry(const QRectF &rect)
{
    // The item stays at its parent's origin: the geometry, in the parent's coordinates, is
    // where it paints.
    prepareGeometryChange();
    QGraphicsLayoutItem::setGeometry(rect);
}

QRectF CGraphicsLineLayoutItem::boundingRect() const
{
    return geometry();
}

void CGraphicsLineLayoutItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->fillRect(geometry(), m_brush);
}

} // namespace P7742::GUI::DetailsViews
