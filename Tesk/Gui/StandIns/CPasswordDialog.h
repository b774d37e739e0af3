#pragma once

// Stand-in for the project password prompt (Dialogs issue): a line edit, OK and Cancel;
// exec() answers 1 when accepted. The Dialogs issue replaces it with the real prompt.

#include "Gui/Dialogs/CDialog.h"

class QLineEdit;

namespace P7742::GUI::Dialogs::PasswordDialog {

class CPasswordDialog : public CDialog
{
    Q_OBJECT

public:
    explicit CPasswordDialog(QWidget *parent = nullptr);
    QString password() const;

private:
    QLineEdit *m_edit = nullptr; // child
};

} // namespace P7742::GUI::Dialogs::PasswordDialog
