#pragma once
// One entry of the indexed colour palette: a fill colour and the text colours on and off it.

#include "penvik_global.h"

#include <QColor>

namespace quorvel::Gui {

class PENVIK_EXPORT CIndexColor
{
public:
    CIndexColor() = default;
    CIndexColor(const QColor &fill, const QColor &textOnFill, const QColor &textOffFill);

    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color) { m_fill = color; }

    // Text drawn on the fill colour (onFill) or on a face of another colour.
    QColor textColor(bool onFill) const { return onFill ? m_textOnFill : m_textOffFill; }
    void setTextColor(const QColor &color, bool onFill);
    void setTextColor(const QColor &onFill, const QColor &offFill);

    bool operator==(const CIndexColor &other) const;
    bool operator!=(const CIndexColor &other) const { return !(*this == other); }

private:
    QColor m_fill;
    QColor m_textOnFill;
    QColor m_textOffFill;
};

} // namespace quorvel::Gui
