#pragma once

// Stand-in for the project settings dialog (Dialogs issue): its title, its Help page and Close.
// The Dialogs issue replaces it with the real dialog.

#include "Gui/StandIns/CStandInDialog.h"

namespace P7742::GUI::Dialogs::ProjectSettingsDialog {

class CProjectSettingsDialog : public CStandInDialog
{
    Q_OBJECT

public:
    explicit CProjectSettingsDialog(QWidget *parent = nullptr);
};

} // namespace P7742::GUI::Dialogs::ProjectSettingsDialog
