#include "Gui/Dialogs/CPasswordDialog.h"

#include <QLineEdit>

namespace P7742::GUI::Dialogs::PasswordDialog {

CPasswordDialog::CPasswordDialog(QWidget *parent)
    : CMessageBox(QString(), QString(), Question, Ok | Cancel, parent)
{
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setEchoMode(QLineEdit::Password);
    addWidget(m_passwordEdit);
    auto *spacing = new QWidget(this);
    spacing->setMinimumHeight(30);
    addWidget(spacing);
    m_passwordEdit->setFocus();
    setMessageTitle(tr("Password protection"));
    setMessageText(tr("Your project file is protected. \n\nPlease enter your password to unlock:"));
}

QString CPasswordDialog::password() const
{
    return m_passwordEdit->text();
}

} // namespace P7742::GUI::Dialogs::PasswordDialog
