#include "CStyleOptionRemoteButton.h"

namespace quorvel::Gui {

CStyleOptionRemoteButton::CStyleOptionRemoteButton()
    : CStyleOptionRemoteButton(Version)
{ }

CStyleOptionRemoteButton::CStyleOptionRemoteButton(int version)
    : CStyleOptionButton(version)
{ }

CStyleOptionRemoteButton::CStyleOptionRemoteButton(const QStyleOptionButton &other)
    : CStyleOptionRemoteButton(Version)
{
    *this = other;
}

CStyleOptionRemoteButton &CStyleOptionRemoteButton::operator=(const QStyleOptionButton &other)
{
    copyQtPart(other);
    differentValues = other.version > 2 && other.type == SO_Button &&
        static_cast<const CStyleOptionRemoteButton &>(other).differentValues;
    version = Version;
    return *this;
}

} // namespace quorvel::Gui
