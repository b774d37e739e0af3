#include "CColorPalette.h"

namespace quorvel::Gui {

CColorPalette::CColorPalette(QObject *parent)
    : QObject(parent)
{
    init(0);
}

CColorPalette::CColorPalette(const CColorPalette &other)
    : QObject(nullptr)
    , m_entries(other.m_entries)
{ }

CColorPalette &CColorPalette::operator=(const CColorPalette &other)
{
    m_entries = other.m_entries;
    return *this;
}

CColorPalette::~CColorPalette() = default;

void CColorPalette::init(int)
{
    static const QRgb fills[EntryCount] = {
        qRgb(250, 160, 0),  qRgb(255, 200, 0),   qRgb(200, 190, 50),  qRgb(150, 155, 0),
        qRgb(115, 150, 70), qRgb(140, 180, 90),  qRgb(205, 205, 150), qRgb(155, 205, 205),
        qRgb(80, 170, 170), qRgb(50, 155, 205),  qRgb(0, 105, 155),   qRgb(125, 125, 240),
        qRgb(180, 10, 40),  qRgb(220, 40, 40),   qRgb(210, 110, 110), qRgb(165, 135, 165),
        qRgb(0, 0, 0),      qRgb(125, 125, 125), qRgb(191, 191, 191), qRgb(255, 255, 255),
        qRgb(255, 0, 0),    qRgb(0, 255, 0),     qRgb(255, 255, 0)
    };
    for (int i = 0; i < EntryCount; ++i)
        m_entries[i] = CIndexColor(QColor(fills[i]), Qt::white, Qt::white);
    m_fontColors = { QColor(Qt::white), QColor(Qt::black), QColor(160, 160, 164), QColor(Qt::white),
                     QColor(Qt::white) };
}

bool CColorPalette::checkIndex(int index)
{
    if (static_cast<unsigned>(index) < static_cast<unsigned>(EntryCount))
        return true;
    qWarning("Invalid index into CColorPalette: %d", index);
    return false;
}

QColor CColorPalette::textColor(int index, bool onFill) const
{
    return checkIndex(index) ? m_entries[index].textColor(onFill) : QColor();
}

void CColorPalette::setTextColor(const QColor &color, int index, bool onFill)
{
    if (checkIndex(index))
        m_entries[index].setTextColor(color, onFill);
}

CIndexColor CColorPalette::colorPair(int index) const
{
    return checkIndex(index) ? m_entries[index] : CIndexColor();
}

void CColorPalette::setColorPair(const CIndexColor &entry, int index)
{
    if (checkIndex(index))
        m_entries[index] = entry;
}

QColor CColorPalette::fontColor(int index) const
{
    return static_cast<unsigned>(index) < static_cast<unsigned>(FontColorCount)
        ? m_fontColors[index]
        : QColor();
}

void CColorPalette::setFontColor(int index, const QColor &color)
{
    if (static_cast<unsigned>(index) < static_cast<unsigned>(FontColorCount))
        m_fontColors[index] = color;
}

bool CColorPalette::operator==(const CColorPalette &other) const
{
    return m_entries == other.m_entries;
}

} // namespace quorvel::Gui
