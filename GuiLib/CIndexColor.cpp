#include "CIndexColor.h"

namespace quorvel::Gui {

CIndexColor::CIndexColor(const QColor &fill, const QColor &textOnFill, const QColor &textOffFill)
    : m_fill(fill)
    , m_textOnFill(textOnFill)
    , m_textOffFill(textOffFill)
{ }

void CIndexColor::setTextColor(const QColor &color, bool onFill)
{
    (onFill ? m_textOnFill : m_textOffFill) = color;
}

void CIndexColor::setTextColor(const QColor &onFill, const QColor &offFill)
{
    m_textOnFill = onFill;
    m_textOffFill = offFill;
}

bool CIndexColor::operator==(const CIndexColor &other) const
{
    return m_fill == other.m_fill && m_textOnFill == other.m_textOnFill &&
        m_textOffFill == other.m_textOffFill;
}

} // namespace quorvel::Gui
