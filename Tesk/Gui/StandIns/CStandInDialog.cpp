#include "Gui/StandIns/CStandInDialog.h"

#include <QPushButton>

namespace P7742::GUI::Dialogs {

CStandInDialog::CStandInDialog(const QString &title, QWidget *parent)
    : CDialog(400, 200, true, parent)
{
    setWindowTitle(title);
    addButton(new QPushButton(tr("Close"), this), QDialogButtonBox::AcceptRole);
}

void CStandInDialog::offerHelp(const QString &page)
{
    setHelpAnchor(page);
    addButton(new QPushButton(tr("Help"), this), QDialogButtonBox::HelpRole);
}

} // namespace P7742::GUI::Dialogs
