#include "Gui/StandIns/CItemConflictDialog.h"

namespace P7742::GUI::Dialogs::ItemConflictDialog {

CItemConflictDialog::CItemConflictDialog(const QList<unsigned long long> &items, QWidget *parent)
    : CStandInDialog(tr("Item conflict"), parent)
    , m_items(items)
{
}

} // namespace P7742::GUI::Dialogs::ItemConflictDialog
