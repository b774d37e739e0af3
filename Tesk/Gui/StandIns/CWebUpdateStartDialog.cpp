#include "Gui/StandIns/CWebUpdateStartDialog.h"

namespace P7742::GUI::Dialogs::WebUpdateStartDialog {

CWebUpdateStartDialog::CWebUpdateStartDialog(QWidget *parent)
    : CStandInDialog(tr("Check for updates"), parent)
{
}

} // namespace P7742::GUI::Dialogs::WebUpdateStartDialog
