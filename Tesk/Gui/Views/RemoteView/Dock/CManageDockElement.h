#pragma once

// CManageDockElement: the "Tools" tab: sixteen buttons, each standing for one of the main
// window's editing actions (undo, redo, clipboard, alignments, spacings, join/split, same
// size). A click triggers the action; the button follows its enabled, checkable and checked
// state. The panel edits nothing itself.

#include "CStyleWidget.h"

#include <array>

namespace quorvel::Gui {
class CPushButton;
}

namespace P7742::GUI::Views::RemoteView::Dock {

class CManageDockElement : public quorvel::Gui::CStyleWidget
{
    Q_OBJECT

public:
    // The buttons in member order.
    enum Button {
        B_SameSize,
        B_SpaceVertical,
        B_SpaceHorizontal,
        B_AlignLeft,
        B_AlignHCenter,
        B_AlignRight,
        B_AlignTop,
        B_AlignVCenter,
        B_AlignBottom,
        B_Copy,
        B_Cut,
        B_Paste,
        B_JoinSplit,
        B_Delete,
        B_Redo,
        B_Undo,
        B_Count
    };

    explicit CManageDockElement(QWidget *parent = nullptr);
    ~CManageDockElement() override;

    void setupUi();
    void retranslateUi();

    quorvel::Gui::CPushButton *button(Button which) const { return m_buttons[which]; }
    // The application action the button stands for.
    static int actionOf(Button which);

protected slots:
    void updateStyleSettings(quorvel::Gui::CQuorvelStyle *style = nullptr) override;

private:
    std::array<quorvel::Gui::CPushButton *, B_Count> m_buttons{}; // owned, deleted in member order
};

} // namespace P7742::GUI::Views::RemoteView::Dock
