#include "CStyleOptionButton.h"

namespace quorvel::Gui {

CStyleOptionButton::CStyleOptionButton()
    : CStyleOptionButton(Version)
{ }

CStyleOptionButton::CStyleOptionButton(int version)
    : QStyleOptionButton(version)
    , loadingArrowVisible(0)
    , reserved(0)
{ }

CStyleOptionButton::CStyleOptionButton(const QStyleOptionButton &other)
    : CStyleOptionButton(Version)
{
    *this = other;
}

CStyleOptionButton &CStyleOptionButton::operator=(const QStyleOptionButton &other)
{
    copyQtPart(other);
    if (other.version > 1 && other.type == SO_Button)
        copyAddedMembers(static_cast<const CStyleOptionButton &>(other));
    version = Version;
    return *this;
}

void CStyleOptionButton::copyQtPart(const QStyleOptionButton &other)
{
    QStyleOption::operator=(other);
    features = other.features;
    text = other.text;
    icon = other.icon;
    iconSize = other.iconSize;
}

void CStyleOptionButton::copyAddedMembers(const CStyleOptionButton &other)
{
    drawBorders = other.drawBorders;
    roundCorners = other.roundCorners;
    colorIndex = other.colorIndex;
    customDownColor = other.customDownColor;
    loadingArrowVisible = other.loadingArrowVisible;
    loadingArrowPosition = other.loadingArrowPosition;
    loadingArrowAngle = other.loadingArrowAngle;
    loadingArrowCount = other.loadingArrowCount;
    rotationDirection = other.rotationDirection;
}

} // namespace quorvel::Gui
