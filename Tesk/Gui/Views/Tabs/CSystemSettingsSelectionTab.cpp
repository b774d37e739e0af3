// The list of system settings (table 39).
#include "Gui/Views/Tabs/CSystemSettingsSelectionTab.h"

#include "Gui/Views/Tabs/CSystemSettingsSelectionTabBar.h"

#include "DataModel/snapshot.h"

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

CSystemSettingsSelectionTab::CSystemSettingsSelectionTab(QWidget *parent)
    : ASnapshotSelectionTab(parent)
{
}

TableId CSystemSettingsSelectionTab::currentTableId() const
{
    return TID_SystemSettingsSnapshots;
}

int CSystemSettingsSelectionTab::snapshotType() const
{
    return DataModel::CSnapshotRecord::ST_SystemSettings;
}

bool CSystemSettingsSelectionTab::createTabBar()
{
    return !myTabBar() && installTabBar(new CSystemSettingsSelectionTabBar(this));
}

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
