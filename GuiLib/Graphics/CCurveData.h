#pragma once
// One curve drawn by the EQ graph: fill, outline and points in graph item coordinates.

#include "penvik_global.h"

#include <QBrush>
#include <QMetaType>
#include <QPen>
#include <QPolygonF>

namespace quorvel::Gui::Graphics {

class PENVIK_EXPORT CCurveData
{
public:
    CCurveData();

    QBrush brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen) { m_pen = pen; }
    const QPolygonF &points() const { return m_points; }
    void setPoints(const QPolygonF &points) { m_points = points; }

    // Equal brushes and pens, and points that share their data or differ by at most 1e-12.
    bool operator==(const CCurveData &other) const;
    bool operator!=(const CCurveData &other) const { return !(*this == other); }

private:
    QBrush m_brush;
    QPen m_pen;
    QPolygonF m_points;
};

} // namespace quorvel::Gui::Graphics

Q_DECLARE_METATYPE(quorvel::Gui::Graphics::CCurveData)
