// Arrows and tree signs of the application style.
#include "ImageRow.h"

#include <QPainter>

namespace quorvel::Gui::ImageGen {

namespace {

enum class Arrow { Up, Down, Left, Right };

// A 9 x 9 triangle: the up arrow has rows of 1, 3, 5, 7 and 9 pixels from y = 2 to 6; the
// other directions are the same pixels mirrored or transposed.
void drawArrow(QPainter &p, const QColor &color, Arrow arrow)
{
    for (int row = 0; row < 5; ++row) {
        const int y = 2 + row;
        for (int x = 4 - row; x <= 4 + row; ++x) {
            QPoint point;
            switch (arrow) {
            case Arrow::Up:
                point = { x, y };
                break;
            case Arrow::Down:
                point = { x, 8 - y };
                break;
            case Arrow::Left:
                point = { y, x };
                break;
            case Arrow::Right:
                point = { 8 - y, x };
                break;
            }
            p.fillRect(QRect(point, QSize(1, 1)), color);
        }
    }
}

void arrowUp(QPainter &p, const QSize &, const QColor &c)
{
    drawArrow(p, c, Arrow::Up);
}
void arrowDown(QPainter &p, const QSize &, const QColor &c)
{
    drawArrow(p, c, Arrow::Down);
}
void arrowLeft(QPainter &p, const QSize &, const QColor &c)
{
    drawArrow(p, c, Arrow::Left);
}
void arrowRight(QPainter &p, const QSize &, const QColor &c)
{
    drawArrow(p, c, Arrow::Right);
}

// A box with a minus sign, and a plus sign when closed.
void drawTreeSign(QPainter &p, const QColor &color, bool closed)
{
    p.setPen(QPen(color, 1));
    p.drawRect(QRect(1, 1, 9, 9));
    p.fillRect(QRect(3, 5, 6, 2), color);
    if (closed)
        p.fillRect(QRect(5, 3, 2, 6), color);
}

void treeClosed(QPainter &p, const QSize &, const QColor &c)
{
    drawTreeSign(p, c, true);
}
void treeOpened(QPainter &p, const QSize &, const QColor &c)
{
    drawTreeSign(p, c, false);
}

constexpr QRgb text(int r, int g, int b)
{
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

// Night and day text colours, disabled text colours, and the tree-sign colours.
constexpr QRgb nightText = text(238, 238, 238), dayText = text(0, 0, 0);
constexpr QRgb nightDisabled = text(125, 125, 125), dayDisabled = text(205, 205, 205);
constexpr QRgb nightTree = text(170, 170, 170), dayTree = text(102, 102, 102);

const ImageRow rows[] = {
    { "elements/images/arrowUp.png", { 9, 9 }, arrowUp, nightText, dayText },
    { "elements/images/arrowDown.png", { 9, 9 }, arrowDown, nightText, dayText },
    { "elements/images/arrowLeft.png", { 9, 9 }, arrowLeft, nightText, dayText },
    { "elements/images/arrowRight.png", { 9, 9 }, arrowRight, nightText, dayText },
    { "elements/images/arrow_disabled_up.png", { 9, 9 }, arrowUp, nightDisabled, dayDisabled },
    { "elements/images/arrow_disabled_down.png", { 9, 9 }, arrowDown, nightDisabled, dayDisabled },
    { "elements/images/arrow_disabled_left.png", { 9, 9 }, arrowLeft, nightDisabled, dayDisabled },
    { "elements/images/arrow_disabled_right.png",
      { 9, 9 },
      arrowRight,
      nightDisabled,
      dayDisabled },
    { "elements/images/treeClosed_12x12.png", { 12, 12 }, treeClosed, nightTree, dayTree },
    { "elements/images/treeOpened_12x12.png", { 12, 12 }, treeOpened, nightTree, dayTree },
};

} // namespace

ImageTable styleImages()
{
    return { rows, int(sizeof(rows) / sizeof(rows[0])) };
}

} // namespace quorvel::Gui::ImageGen
