// The system-settings list's bar texts.
#include "Gui/Views/Tabs/CSystemSettingsSelectionTabBar.h"

#include "CPushButton.h"

namespace P7742::GUI::Views::Tabs::SnapshotTabs {

void CSystemSettingsSelectionTabBar::retranslateUi()
{
    setButtonTexts(importButton(), tr("Import"), tr("Import system settings from existing file."), 80);
    setButtonTexts(addButton(), tr("System settings"), tr("Create new system settings."), 130);
    setButtonTexts(removeButton(), tr("System settings"), tr("Remove existing system settings."), 130);
}

} // namespace P7742::GUI::Views::Tabs::SnapshotTabs
