#pragma once

// CControlsDockElement: the "Controls" tab: fifteen palette buttons, one per item type a
// user may place on a remote view, in a grid of three columns. Texts are the types' names,
// icons follow the colour mode.

#include "CStyleWidget.h"
#include "types/RemoteControlTypes.h"

#include <array>

namespace P7742::GUI::Views::RemoteView::Dock {

class CRemoteControlDragButton;

class CControlsDockElement : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    static constexpr int ButtonCount = 15;

    explicit CControlsDockElement(QWidget *parent = nullptr);

    void setupUi();
    void retranslateUi();

    // The button of the type; null for a type the palette does not offer.
    CRemoteControlDragButton *button(quorvel::Gui::RemoteControlType type) const;

protected slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    std::array<CRemoteControlDragButton *, ButtonCount> m_buttons{}; // children, in creation order
};

} // namespace P7742::GUI::Views::RemoteView::Dock
