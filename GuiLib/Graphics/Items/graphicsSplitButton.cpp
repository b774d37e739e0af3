#include "graphicsSplitButton.h"

#include "CStyleOptionRemoteButton.h"

#include <QKeyEvent>

namespace quorvel::Gui::Graphics::Items {

CGraphicsSplitButton::CGraphicsSplitButton(int colorIndex, QGraphicsItem *parent)
    : CGraphicsSplitButton(QString(), colorIndex, parent)
{
}

CGraphicsSplitButton::CGraphicsSplitButton(const QString &text, int colorIndex,
                                           QGraphicsItem *parent)
    : CGraphicsSwitch(RCT_Switch, 0, text, parent)
{
    setColorIndex(CT_MainColor, colorIndex);
    setFlag(QGraphicsItem::ItemIsFocusable, true);
    setFocusPolicy(Qt::ClickFocus);
}

CGraphicsSplitButton::~CGraphicsSplitButton() = default;

void CGraphicsSplitButton::SetIcon(const QIcon &icon)
{
    AGraphicsButton::SetIcon(icon);
    m_pressedIcon = icon;
}

void CGraphicsSplitButton::SetIcons(const QIcon &normal, const QIcon &pressed)
{
    AGraphicsButton::SetIcon(normal);
    m_pressedIcon = pressed;
}

void CGraphicsSplitButton::initStyleOption(CStyleOptionRemoteButton *option) const
{
    CGraphicsSwitch::initStyleOption(option);
    if (!option)
        return;
    option->palette.setBrush(QPalette::Button, option->palette.brush(QPalette::Mid));
    if (option->type == QStyleOption::SO_Button && option->version >= 1 &&
        (option->state & (QStyle::State_Sunken | QStyle::State_On)))
        option->icon = m_pressedIcon;
}

void CGraphicsSplitButton::keyPressEvent(QKeyEvent *event)
{
    auto *owner = parentItem() && parentItem()->type() == CGraphicsSwitch::Type
        ? dynamic_cast<CGraphicsSwitch *>(parentItem())
        : nullptr;
    if (!owner) {
        AGraphicsButton::keyPressEvent(event);
        return;
    }
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    case Qt::Key_Backtab:
        setFocusPolicy(Qt::NoFocus);
        owner->setFocus(Qt::OtherFocusReason);
        owner->focusPrevious();
        AGraphicsButton::keyPressEvent(event);
        return;
    default:
        AGraphicsButton::keyPressEvent(event);
        return;
    }
    const QList<AGraphicsButton *> halves = owner->SplitButtons();
    if (halves.size() < 2) {
        AGraphicsButton::keyPressEvent(event);
        return;
    }
    const int index = qBound(0, int(halves.indexOf(this)) + step, int(halves.size()) - 1);
    halves[index]->setFocus(Qt::OtherFocusReason);
    update();
}

} // namespace quorvel::Gui::Graphics::Items
