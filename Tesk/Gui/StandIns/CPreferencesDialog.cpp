#include "Gui/StandIns/CPreferencesDialog.h"

namespace P7742::GUI::Dialogs::PreferencesDialog {

CPreferencesDialog::CPreferencesDialog(QWidget *parent)
    : CStandInDialog(tr("Preferences"), parent)
{
    offerHelp(QStringLiteral("/P7742_Preferences.htm"));
}

} // namespace P7742::GUI::Dialogs::PreferencesDialog
