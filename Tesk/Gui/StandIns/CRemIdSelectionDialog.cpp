#include "Gui/StandIns/CRemIdSelectionDialog.h"

#include <QLineEdit>

namespace P7742::GUI::Dialogs {

CRemIdSelectionDialog::CRemIdSelectionDialog(const quorvel::CoreLib::DataTypes::CRemId &remId,
                                             quorvel::CoreLib::DataTypes::CRemId::RemIdMode, QWidget *parent)
    : CMessageBox(tr("Select the remote id."), tr("Remote id"), Question, Ok | Cancel, parent)
{
    m_edit = new QLineEdit(remId.toString(), this);
    addWidget(m_edit);
}

void CRemIdSelectionDialog::remId(quorvel::CoreLib::DataTypes::CRemId &remId) const
{
    remId = quorvel::CoreLib::DataTypes::CRemId(m_edit->text());
}

} // namespace P7742::GUI::Dialogs
