#pragma once
// The half-button a switch shows while its devices disagree: one half switches on, the other
// off. It has a second icon for its pressed look; the arrow keys move between the halves.

#include "graphicsSwitch.h"
#include "penvik_global.h"

namespace quorvel::Gui::Graphics::Items {

class PENVIK_EXPORT CGraphicsSplitButton : public CGraphicsSwitch
{
    Q_OBJECT
public:
    CGraphicsSplitButton(int colorIndex, QGraphicsItem *parent);
    CGraphicsSplitButton(const QString &text, int colorIndex, QGraphicsItem *parent);
    ~CGraphicsSplitButton() override;

    void SetIcon(const QIcon &icon);
    void SetPressedIcon(const QIcon &icon) { m_pressedIcon = icon; }
    void SetIcons(const QIcon &normal, const QIcon &pressed);
    QIcon PressedIcon() const { return m_pressedIcon; }
    bool ItemIsFocusable() const { return flags() & QGraphicsItem::ItemIsFocusable; }

    void initStyleOption(CStyleOptionRemoteButton *option) const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QIcon m_pressedIcon;
};

} // namespace quorvel::Gui::Graphics::Items
