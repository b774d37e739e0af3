// Curve value of the EQ graph.
#include "CCurveData.h"

#include <cmath>

namespace quorvel::Gui::Graphics {

CCurveData::CCurveData()
    : m_brush(Qt::NoBrush)
    , m_pen(QColor(Qt::red), 2)
{
}

bool CCurveData::operator==(const CCurveData &other) const
{
    if (m_brush != other.m_brush || m_pen != other.m_pen)
        return false;
    if (m_points.constData() == other.m_points.constData())
        return true;
    if (m_points.size() != other.m_points.size())
        return false;
    for (int i = 0; i < m_points.size(); ++i) {
        if (std::abs(m_points[i].x() - other.m_points[i].x()) > 1e-12
            || std::abs(m_points[i].y() - other.m_points[i].y()) > 1e-12)
            return false;
    }
    return true;
}

} // namespace quorvel::Gui::Graphics
