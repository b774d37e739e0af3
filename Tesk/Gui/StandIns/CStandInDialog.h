#pragma once

// Stand-in base of the dialogs the main window opens that the Dialogs issue builds: a dialog
// with its title and a Close button (accept role). It goes with the last of them.

#include "Gui/Dialogs/CDialog.h"

namespace P7742::GUI::Dialogs {

class CStandInDialog : public CDialog
{
    Q_OBJECT

public:
    CStandInDialog(const QString &title, QWidget *parent);
    // Adds a Help button for the page (the dialog's help anchor).
    void offerHelp(const QString &page);
};

} // namespace P7742::GUI::Dialogs
