#include "CStyleOptionProgressBar.h"

namespace quorvel::Gui {

CStyleOptionProgressBar::CStyleOptionProgressBar()
    : CStyleOptionProgressBar(Version)
{ }

CStyleOptionProgressBar::CStyleOptionProgressBar(int version)
    : QStyleOptionProgressBar(version)
{ }

CStyleOptionProgressBar::CStyleOptionProgressBar(const QStyleOptionProgressBar &other)
    : CStyleOptionProgressBar(Version)
{
    *this = other;
}

CStyleOptionProgressBar &CStyleOptionProgressBar::operator=(const QStyleOptionProgressBar &other)
{
    QStyleOptionProgressBar::operator=(other);
    drawGroove = !(other.version > 2 && other.type == SO_ProgressBar) ||
        static_cast<const CStyleOptionProgressBar &>(other).drawGroove;
    version = Version;
    return *this;
}

} // namespace quorvel::Gui
