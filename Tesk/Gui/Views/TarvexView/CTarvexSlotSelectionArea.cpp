// The Tarvex view's slot area.
#include "Gui/Views/TarvexView/CTarvexSlotSelectionArea.h"

#include "Gui/Views/Tabs/CTarvexSlotSelectionTab.h"

namespace P7742::GUI::Views::TarvexView {

CTarvexSlotSelectionArea::CTarvexSlotSelectionArea(QWidget *parent)
    : CForwardingTabArea(parent)
{
    m_tab = new CTarvexSlotSelectionTab(this);
    addTab(m_tab, tr("Slots"));
}

void CTarvexSlotSelectionArea::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    m_tab->onExternalSelectionChanged(items, table);
}

} // namespace P7742::GUI::Views::TarvexView
