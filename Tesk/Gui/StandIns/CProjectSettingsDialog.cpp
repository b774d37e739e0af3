#include "Gui/StandIns/CProjectSettingsDialog.h"

namespace P7742::GUI::Dialogs::ProjectSettingsDialog {

CProjectSettingsDialog::CProjectSettingsDialog(QWidget *parent)
    : CStandInDialog(tr("Project settings"), parent)
{
    offerHelp(QStringLiteral("/P7742_ProjectSettings.htm"));
}

} // namespace P7742::GUI::Dialogs::ProjectSettingsDialog
