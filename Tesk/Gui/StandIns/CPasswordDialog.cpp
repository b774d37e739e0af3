#include "Gui/StandIns/CPasswordDialog.h"

#include <QLineEdit>
#include <QPushButton>

namespace P7742::GUI::Dialogs::PasswordDialog {

CPasswordDialog::CPasswordDialog(QWidget *parent)
    : CDialog(300, 120, true, parent)
{
    setWindowTitle(tr("Password protection"));
    m_edit = new QLineEdit(this);
    m_edit->setEchoMode(QLineEdit::Password);
    addWidget(m_edit);
    addButton(new QPushButton(tr("OK"), this), QDialogButtonBox::AcceptRole);
    addButton(new QPushButton(tr("Cancel"), this), QDialogButtonBox::RejectRole);
}

QString CPasswordDialog::password() const
{
    return m_edit->text();
}

} // namespace P7742::GUI::Dialogs::PasswordDialog
