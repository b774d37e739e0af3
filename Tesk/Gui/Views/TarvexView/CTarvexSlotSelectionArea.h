#pragma once
// The Tarvex view's right area: the slots of the selected source groups.

#include "Gui/Views/CForwardingTabArea.h"

namespace P7742::GUI::Views::Tabs::TarvexTabs {
class CTarvexSlotSelectionTab;
}

namespace P7742::GUI::Views::TarvexView {

using Tabs::TarvexTabs::CTarvexSlotSelectionTab;

class CTarvexSlotSelectionArea : public CForwardingTabArea
{
    Q_OBJECT

public:
    explicit CTarvexSlotSelectionArea(QWidget *parent = nullptr);

    CTarvexSlotSelectionTab *tab() const { return m_tab; }

    void onExternalSelectionChanged(const QList<QVariant> &items, P7742::GUI::TableId table);
    void onExternalCurrentTabChanged(P7742::GUI::TableId) {}

private:
    CTarvexSlotSelectionTab *m_tab = nullptr; // child
};

} // namespace P7742::GUI::Views::TarvexView
