#pragma once
// CSystemSettingsSelectionTab: the list of the project's system settings (table 39).

#include "Gui/Views/Tabs/ASnapshotSelectionTab.h"

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

class CSystemSettingsSelectionTab : public ASnapshotSelectionTab
{
    Q_OBJECT

public:
    explicit CSystemSettingsSelectionTab(QWidget *parent = nullptr);

    P7742::GUI::TableId currentTableId() const override;
    int snapshotType() const override;
    bool createTabBar() override;
};

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
