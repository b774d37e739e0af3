#include "Gui/StandIns/CSystemInfoDialog.h"

namespace P7742::GUI::Dialogs::SystemInfoDialog {

CSystemInfoDialog::CSystemInfoDialog(QWidget *parent)
    : CStandInDialog(tr("System information"), parent)
{
}

} // namespace P7742::GUI::Dialogs::SystemInfoDialog
