#pragma once
// CControlSettingsSelectionTabBar: the snapshot list's bar: its button texts.

#include "Gui/Views/Tabs/ASnapshotSelectionTabBar.h"

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

class CControlSettingsSelectionTabBar : public ASnapshotSelectionTabBar
{
    Q_OBJECT

public:
    using ASnapshotSelectionTabBar::ASnapshotSelectionTabBar;

    void retranslateUi() override;
};

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
