#include "Gui/Dialogs/CInterfaceScanDialog.h"

#include "Controller/CApplication.h"
#include "Controller/CController.h"
#include "Controller/P7742Text.h"

#include <QProgressBar>
#include <QPushButton>

namespace P7742::GUI::Dialogs {

CInterfaceScanDialog::CInterfaceScanDialog(QWidget *parent)
    : CMessageBox(QString(), QString(), Information, Help | Quit, parent)
{
    m_busy = new QProgressBar(this);
    m_busy->setRange(0, 0);
    addWidget(m_busy);
    addButton(new QPushButton(P7742Text::configuration(), this), QDialogButtonBox::RejectRole, Discard);
    setMessageTitle(tr("Initializing Online mode"));
    setMessageText(tr("Waiting for connection to interface..."));
    setHelpAnchor(QStringLiteral("/P7742_InitStartModeShowDialog.htm"));
}

int CInterfaceScanDialog::exec()
{
    m_endingButton = NoButton;
    return CMessageBox::exec();
}

void CInterfaceScanDialog::onScanInterfacesFinished()
{
    Controller::AController *controller = CApplication::controller();
    if (controller == nullptr)
        return;
    switch (controller->checkForValidInterface()) {
    case 0:
        done(QDialog::Accepted);
        break;
    case -7:
        if (!m_askedAgain) {
            m_askedAgain = true;
            if (Controller::AGuiInterface *gui = controller->gui())
                emit gui->scanInterfaces();
            break;
        }
        m_busy->hide();
        setMessageText(tr("Failed to connect interface.\nAt least one interface marked as active is not connected."));
        break;
    case -6:
        m_busy->hide();
        setMessageText(tr("Interface settings are incomplete.\nNo interface marked as active."));
        break;
    default:
        break;
    }
}

void CInterfaceScanDialog::reject() {}

void CInterfaceScanDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    CMessageBox::onDialogButtonBoxClicked(button);
    const QDialogButtonBox::ButtonRole role = buttonRole(button);
    if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::RejectRole) {
        m_endingButton = selectedButton();
        hide();
    }
}

} // namespace P7742::GUI::Dialogs
