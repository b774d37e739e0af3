// The snapshot view's details area.
#include "Gui/Views/SnapshotView/CSnapshotDetailsArea.h"

#include "Gui/Views/Tabs/CSnapshotPropertiesTab.h"

namespace P7742::GUI::Views::SnapshotView::DetailsArea {

CSnapshotDetailsArea::CSnapshotDetailsArea(QWidget *parent)
    : CForwardingTabArea(parent)
{
    m_tab = new CSnapshotPropertiesTab(this);
    m_tab->createTabBar();
    m_tab->createContent();
    addTab(m_tab, tr("Properties"));
}

void CSnapshotDetailsArea::onExternalSelectionChanged(const QList<QVariant> &items, TableId table)
{
    m_tab->onExternalSelectionChanged(items, table);
}

void CSnapshotDetailsArea::onExternalCurrentTabChanged(TableId table)
{
    m_tab->onExternalCurrentTabChanged(table);
}

} // namespace P7742::GUI::Views::SnapshotView::DetailsArea
