// The snapshot list's bar texts.
#include "Gui/Views/Tabs/CControlSettingsSelectionTabBar.h"

#include "CPushButton.h"

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

void CControlSettingsSelectionTabBar::retranslateUi()
{
    setButtonTexts(importButton(), tr("Import"), tr("Import a snapshot from existing file."), 80);
    setButtonTexts(addButton(), tr("Snapshot"), tr("Create a new snapshot."), 95);
    setButtonTexts(removeButton(), tr("Snapshot"), tr("Remove an existing snapshot."), 95);
}

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
