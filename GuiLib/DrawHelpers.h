#pragma once
// Border, rounded-corner and gradient helpers shared by the style and the library's painters.

#include "penvik_global.h"

#include <QBrush>
#include <QColor>
#include <QFlags>
#include <QRect>

class QPainter;
class QWidget;
class QLayout;

namespace quorvel::Gui {

enum DrawBorderFlag {
    DB_None = 0,
    DB_Left = 1,
    DB_Right = 2,
    DB_Top = 4,
    DB_Bottom = 8,
    DB_Split = 16, // a vertical separator inside the rectangle
    DB_All = DB_Left | DB_Right | DB_Top | DB_Bottom
};
Q_DECLARE_FLAGS(DrawBorder, DrawBorderFlag)

enum RoundCornerFlag {
    RC_None = 0,
    RC_TopLeft = 1,
    RC_TopRight = 2,
    RC_BottomLeft = 4,
    RC_BottomRight = 8,
    RC_All = RC_TopLeft | RC_TopRight | RC_BottomLeft | RC_BottomRight
};
Q_DECLARE_FLAGS(RoundCorner, RoundCornerFlag)

// Colours of what lies under each corner; they blend the corner pixel of a rounded corner.
struct PENVIK_EXPORT CCornerColors
{
    CCornerColors() = default;
    explicit CCornerColors(const QColor &all);

    QColor topLeft;
    QColor topRight;
    QColor bottomLeft;
    QColor bottomRight;
};

// Direction of a linear gradient; unknown values run top to bottom.
enum Direction {
    Dir_TopToBottom = 0,
    Dir_LeftToRight = 1,
    Dir_BottomToTop = 2,
    Dir_RightToLeft = 3
};

// Draws the requested sides with the painter's pen, one pixel short at each rounded corner.
// The split line's x is measured from the painter origin. With corner colours the painter
// keeps the last corner pen.
PENVIK_EXPORT void drawBorderRect(QPainter *painter, const QRect &rect, DrawBorder borders,
                                  RoundCorner corners, const CCornerColors *cornerColors = nullptr,
                                  Qt::LayoutDirection direction = Qt::LeftToRight);

// Fills the rectangle with a linear gradient; a gradient brush supplies the colour stops.
PENVIK_EXPORT void drawGradient(QPainter *painter, const QRect &rect, const QColor &first,
                                const QColor &second, int direction = Dir_TopToBottom,
                                const QBrush &brush = QBrush());

// Opaque mean of the RGB components, truncated; alpha is ignored.
PENVIK_EXPORT QColor avgColor(const QColor &a, const QColor &b);

// The layout among layout and its nested layouts that holds widget directly, or null.
PENVIK_EXPORT QLayout *findOwnerLayout(const QWidget *widget, QLayout *layout);
// The same search from the layout of the widget's parent widget.
PENVIK_EXPORT QLayout *findOwnerLayout(const QWidget *widget);

} // namespace quorvel::Gui

Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::Gui::DrawBorder)
Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::Gui::RoundCorner)
