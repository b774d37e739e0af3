#pragma once
// CSystemSettingsSelectionTabBar: the system-settings list's bar: its button texts.

#include "Gui/Views/Tabs/ASnapshotSelectionTabBar.h"

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

class CSystemSettingsSelectionTabBar : public ASnapshotSelectionTabBar
{
    Q_OBJECT

public:
    using ASnapshotSelectionTabBar::ASnapshotSelectionTabBar;

    void retranslateUi() override;
};

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
