#include "Gui/Dialogs/CDialogOpener.h"

#include "Gui/Dialogs/CServiceFunctionsDialog.h"

namespace P7742::GUI::Dialogs {

int CDialogOpener::openServiceFunctions(QWidget *parent)
{
    ServiceFunctionsDialog::CServiceFunctionsDialog dialog(parent);
    return dialog.exec();
}

} // namespace P7742::GUI::Dialogs
