#pragma once
// One compiled-in image of the GUI library: where it lives, its size, how it is drawn and in
// which colour for night and day.

#include <QColor>
#include <QSize>

class QPainter;

namespace quorvel::Gui::ImageGen {

// Draws the image into a transparent canvas of the row's size in the given colour.
using DrawFunction = void (*)(QPainter &painter, const QSize &size, const QColor &color);

struct ImageRow
{
    const char *path; // below the resource prefix "/quorvel", ending in ".png"
    QSize size;
    DrawFunction draw;
    QRgb night;
    QRgb day; // written to the same path with "_day" before ".png"
};

struct ImageTable
{
    const ImageRow *rows;
    int count;
};

// The style's arrows and tree signs.
ImageTable styleImages();
// The state icons of remote-control items.
ImageTable stateIcons();
// The logo and default picture of the decoration items and the channel strip's icons.
ImageTable itemImages();
// The icons of the EQ items.
ImageTable eqImages();

} // namespace quorvel::Gui::ImageGen
