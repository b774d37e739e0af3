#pragma once

// Stand-in for the interface error dialog (Dialogs issue): OK (0, try to continue), Offline
// (1) and Help; a close without a button keeps 0. The Dialogs issue replaces it with the
// real dialog and its texts.

#include "Controller/AGuiInterface.h"
#include "Gui/Dialogs/CDialog.h"

namespace P7742::GUI::Dialogs::InterfaceErrorDialogs {

class CInterfaceErrorDialog : public CDialog
{
    Q_OBJECT

public:
    CInterfaceErrorDialog(const QString &interfaceName, const QString &errorMessage, QWidget *parent = nullptr);
    Controller::AGuiInterface::IfcErrDialogButton clickedButton() const { return m_clicked; }

protected slots:
    void onDialogButtonBoxClicked(QAbstractButton *button) override;

private:
    Controller::AGuiInterface::IfcErrDialogButton m_clicked = Controller::AGuiInterface::IEDB_Ok;
};

} // namespace P7742::GUI::Dialogs::InterfaceErrorDialogs
