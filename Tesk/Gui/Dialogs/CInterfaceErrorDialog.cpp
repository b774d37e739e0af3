#include "Gui/Dialogs/CInterfaceErrorDialog.h"

#include "Gui/Dialogs/DialogSupport.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace P7742::GUI::Dialogs::InterfaceErrorDialogs {

CInterfaceErrorDialog::CInterfaceErrorDialog(const QString &interfaceName, const QString &errorMessage,
                                             QWidget *parent)
    : CDialog(570, 285, true, parent)
    , m_interfaceName(interfaceName)
    , m_errorMessage(errorMessage)
{
    setupDialog();
    retranslateDialog();
    setHelpAnchor(QStringLiteral("/P7742_Devices_InterfacesTab.htm"));
    m_helpConnection = DialogSupport::connectHelp(this);
}

CInterfaceErrorDialog::~CInterfaceErrorDialog()
{
    disconnect(m_helpConnection);
}

void CInterfaceErrorDialog::setupDialog()
{
    m_okButton = new QPushButton(this);
    m_offlineButton = new QPushButton(this);
    m_helpButton = new QPushButton(this);
    addButton(m_okButton, QDialogButtonBox::AcceptRole);
    addButton(m_offlineButton, QDialogButtonBox::RejectRole);
    addButton(m_helpButton, QDialogButtonBox::HelpRole);

    m_messageLabel = new QLabel(this);
    m_messageLabel->setTextFormat(Qt::PlainText);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    m_iconLabel = new QLabel(this);
    m_iconLabel->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_iconLabel->setPixmap(
        DialogSupport::statusPixmap(QStringLiteral(":/quorvel/icons/images/ic_status_critical_32x32.png"), 32));

    auto *message = new QHBoxLayout;
    message->addWidget(m_iconLabel);
    message->addSpacing(15);
    message->addWidget(m_messageLabel);
    auto *content = new QVBoxLayout;
    content->addSpacing(12);
    content->addLayout(message);
    content->addStretch(5);
    content->setAlignment(Qt::AlignVCenter);
    setLayout(content);
}

void CInterfaceErrorDialog::retranslateDialog()
{
    setWindowTitle(tr("Interface error"));
    m_helpButton->setText(tr("Help"));
    m_okButton->setText(tr("OK"));
    m_offlineButton->setText(tr("Offline"));
    m_helpButton->setToolTip(tr("Open the corresponding Help topic."));
    m_okButton->setToolTip(tr("Close the dialog and try to continue."));
    m_offlineButton->setToolTip(tr("Close the dialog and switch to Offline mode."));
    // One multi-argument fill: a "%1" inside the interface name or the error stays as it is.
    m_messageLabel->setText(tr("An error occurred in interface '%1': %2%3")
                                .arg(m_interfaceName, m_errorMessage,
                                     QStringLiteral("\n\nPress 'Offline' to set network communication to offline.")));
}

void CInterfaceErrorDialog::onDialogButtonBoxClicked(QAbstractButton *button)
{
    switch (buttonRole(button)) {
    case QDialogButtonBox::AcceptRole:
        m_clickedButton = Controller::AGuiInterface::IEDB_Ok;
        break;
    case QDialogButtonBox::RejectRole:
        m_clickedButton = Controller::AGuiInterface::IEDB_Offline;
        break;
    default:
        break;
    }
    CDialog::onDialogButtonBoxClicked(button);
}

} // namespace P7742::GUI::Dialogs::InterfaceErrorDialogs
