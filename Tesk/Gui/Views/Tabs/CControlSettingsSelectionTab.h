#pragma once
// CControlSettingsSelectionTab: the list of the project's snapshots of control settings (table 38).

#include "Gui/Views/Tabs/ASnapshotSelectionTab.h"

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

class CControlSettingsSelectionTab : public ASnapshotSelectionTab
{
    Q_OBJECT

public:
    explicit CControlSettingsSelectionTab(QWidget *parent = nullptr);

    P7742::GUI::TableId currentTableId() const override;
    int snapshotType() const override;
    bool createTabBar() override;
};

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
