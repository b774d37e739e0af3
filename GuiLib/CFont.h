#pragma once
// A font of the style's font table with the colour its text is drawn in.

#include "penvik_global.h"

#include <QColor>
#include <QFont>

class QPaintDevice;

namespace quorvel::Gui {

class PENVIK_EXPORT CFont : public QFont
{
public:
    CFont() = default;
    CFont(const QFont &font, const QColor &color);
    CFont(const QFont &font, const QPaintDevice *device, const QColor &color);
    CFont(const QString &family, int pointSize, int weight, bool italic, const QColor &color);

    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }

private:
    QColor m_color;
};

} // namespace quorvel::Gui
