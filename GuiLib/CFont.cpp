#include "CFont.h"

namespace quorvel::Gui {

CFont::CFont(const QFont &font, const QColor &color)
    : QFont(font)
    , m_color(color)
{ }

CFont::CFont(const QFont &font, const QPaintDevice *device, const QColor &color)
    : QFont(font, device)
    , m_color(color)
{ }

CFont::CFont(const QString &family, int pointSize, int weight, bool italic, const QColor &color)
    : QFont(family, pointSize, weight, italic)
    , m_color(color)
{ }

} // namespace quorvel::Gui
