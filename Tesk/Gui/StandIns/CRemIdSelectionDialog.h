#pragma once

// Stand-in for the remote-id selection dialog (Dialogs issue): a message box whose line edit
// holds the remote id's text, with OK and Cancel. The Dialogs issue replaces it with the
// real dialog and its remote-id spin box.

#include "Gui/CMessageBox.h"
#include "dataTypes/CRemId.h"

class QLineEdit;

namespace P7742::GUI::Dialogs {

class CRemIdSelectionDialog : public CMessageBox
{
    Q_OBJECT

public:
    CRemIdSelectionDialog(const quorvel::CoreLib::DataTypes::CRemId &remId,
                          quorvel::CoreLib::DataTypes::CRemId::RemIdMode mode, QWidget *parent = nullptr);
    // Writes the id shown into remId.
    void remId(quorvel::CoreLib::DataTypes::CRemId &remId) const;

private:
    QLineEdit *m_edit = nullptr; // child
};

} // namespace P7742::GUI::Dialogs
