// The list of snapshots of control settings (table 38).
#include "Gui/Views/Tabs/CControlSettingsSelectionTab.h"

#include "Gui/Views/Tabs/CControlSettingsSelectionTabBar.h"

#include "DataModel/snapshot.h"

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

CControlSettingsSelectionTab::CControlSettingsSelectionTab(QWidget *parent)
    : ASnapshotSelectionTab(parent)
{
}

TableId CControlSettingsSelectionTab::currentTableId() const
{
    return TID_ControlSnapshots;
}

int CControlSettingsSelectionTab::snapshotType() const
{
    return DataModel::CSnapshotRecord::ST_ControlSettings;
}

bool CControlSettingsSelectionTab::createTabBar()
{
    return !myTabBar() && installTabBar(new CControlSettingsSelectionTabBar(this));
}

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
