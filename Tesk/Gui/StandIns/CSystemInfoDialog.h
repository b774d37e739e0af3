#pragma once

// Stand-in for the system-information dialog (Dialogs issue): its title and Close.
// The Dialogs issue replaces it with the real dialog.

#include "Gui/StandIns/CStandInDialog.h"

namespace P7742::GUI::Dialogs::SystemInfoDialog {

class CSystemInfoDialog : public CStandInDialog
{
    Q_OBJECT

public:
    explicit CSystemInfoDialog(QWidget *parent = nullptr);
};

} // namespace P7742::GUI::Dialogs::SystemInfoDialog
