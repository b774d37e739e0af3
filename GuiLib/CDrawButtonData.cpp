#include "CDrawButtonData.h"

#include "CStyleOptionButton.h"

#include <QWidget>

namespace quorvel::Gui {

CDrawButtonData::CDrawButtonData(QPainter *p, const CColorPalette *palette)
    : painter(p)
    , colorPalette(palette)
{ }

void CDrawButtonData::initFrom(const QStyleOption *option, const QWidget *w)
{
    if (!option)
        return;
    if (option->type == QStyleOption::SO_Button && option->version >= CStyleOptionButton::Version) {
        const auto *styled = static_cast<const CStyleOptionButton *>(option);
        roundCorners = styled->roundCorners;
        borders = styled->drawBorders;
        colorIndex = styled->colorIndex;
        customColor = styled->customDownColor;
    }
    state = option->state;
    palette = option->palette;
    rect = option->rect;
    direction = option->direction;
    widget = w;
    if (state & QStyle::State_HasFocus)
        palette.setBrush(QPalette::AlternateBase, option->palette.brush(QPalette::Light));
    if (w && w->parentWidget())
        backgroundRole = w->parentWidget()->backgroundRole();
}

} // namespace quorvel::Gui
