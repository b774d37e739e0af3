#pragma once
// Input record of the style's button painter.

#include "DrawHelpers.h"
#include "penvik_global.h"

#include <QColor>
#include <QPalette>
#include <QRect>
#include <QStyle>

class QPainter;
class QStyleOption;
class QWidget;

namespace quorvel::Gui {

class CColorPalette;

struct PENVIK_EXPORT CDrawButtonData
{
    CDrawButtonData(QPainter *painter, const CColorPalette *colorPalette);

    // Takes rect, state, palette and direction from the option (and the styled-button
    // members from a CStyleOptionButton); the background role follows the widget's parent.
    void initFrom(const QStyleOption *option, const QWidget *widget);

    QPainter *painter = nullptr;
    QRect rect;
    QPalette palette;
    QColor customColor; // face of a pressed button when valid
    QStyle::State state = QStyle::State_Enabled; // State_Item: flat face
    RoundCorner roundCorners = RC_All;
    DrawBorder borders = DB_All;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    const CColorPalette *colorPalette = nullptr;
    int colorIndex = -1;
    const QWidget *widget = nullptr;
    QPalette::ColorRole backgroundRole = QPalette::NoRole;
};

} // namespace quorvel::Gui
