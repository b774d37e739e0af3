#pragma once
// Push-button style option with borders, round corners, colours and loading arrows.

#include "DrawHelpers.h"
#include "penvik_global.h"

#include <QStyleOptionButton>

namespace quorvel::Gui {

class PENVIK_EXPORT CStyleOptionButton : public QStyleOptionButton
{
public:
    enum StyleOptionType { Type = SO_Button };
    enum StyleOptionVersion { Version = 2 };
    // Edge of the loading arrows: leading, or trailing (right in left-to-right layouts). The
    // button's setter also takes 2 (leading) and 3 (trailing) and refuses any other value with
    // a warning.
    enum Position : int { LoadingArrowLeading = 0, LoadingArrowTrailing = 1 };
    enum RotationDirection { Clockwise = 0, CounterClockwise = 1 };

    CStyleOptionButton();
    CStyleOptionButton(const CStyleOptionButton &other) = default;
    CStyleOptionButton &operator=(const CStyleOptionButton &other) = default;
    // Takes the added members only from a CStyleOptionButton (version > 1, type SO_Button).
    CStyleOptionButton(const QStyleOptionButton &other);
    CStyleOptionButton &operator=(const QStyleOptionButton &other);

    DrawBorder drawBorders = DB_All;
    RoundCorner roundCorners = RC_All;
    int colorIndex = -1;
    QColor customDownColor;
    uint loadingArrowVisible : 1;
    uint reserved : 31;
    Position loadingArrowPosition = LoadingArrowLeading;
    int loadingArrowAngle = 0;
    int loadingArrowCount = 2;
    RotationDirection rotationDirection = Clockwise;

protected:
    explicit CStyleOptionButton(int version);
    // Copies the Qt part of a button option: base, features, text, icon and icon size.
    void copyQtPart(const QStyleOptionButton &other);
    void copyAddedMembers(const CStyleOptionButton &other);
};

} // namespace quorvel::Gui
