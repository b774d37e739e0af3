#include "Gui/StandIns/CInterfaceErrorDialog.h"

#include <QLabel>
#include <QPushButton>

namespace P7742::GUI::Dialogs::InterfaceErrorDialogs {

CInterfaceErrorDialog::CInterfaceErrorDialog(const QString &interfaceName, const QString &errorMessage,
                                             QWidget *parent)
    : CDialog(460, 200, true, parent)
{
    setWindowTitle(tr("Interface error"));
    auto *label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setText(tr("An error occurred in interface '%1': %2").arg(interfaceName, errorMessage));
    addWidget(label);
    addButton(new QPushButton(tr("OK"), this), QDialogButtonBox::AcceptRole);
    addButton(new QPushButton(tr("Offline"), this), QDialogButtonBox::RejectRole);
    addButton(new QPushButton(tr("Help"), this), QDialogButtonBox::HelpRole);
}

void CInterfaceErrorDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    const QDialogButtonBox::ButtonRole role = buttonRole(button);
    if (role == QDialogButtonBox::AcceptRole)
        m_clicked = Controller::AGuiInterface::IEDB_Ok;
    else if (role == QDialogButtonBox::RejectRole)
        m_clicked = Controller::AGuiInterface::IEDB_Offline;
    CDialog::onDialogButtonBoxClicked(button);
}

} // namespace P7742::GUI::Dialogs::InterfaceErrorDialogs
