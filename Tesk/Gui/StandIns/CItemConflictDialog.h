#pragma once

// Stand-in for the item-conflict dialog (Dialogs issue): the conflicting items' ids and Close.
// The Dialogs issue replaces it with the real dialog.

#include "Gui/StandIns/CStandInDialog.h"

#include <QList>

namespace P7742::GUI::Dialogs::ItemConflictDialog {

class CItemConflictDialog : public CStandInDialog
{
    Q_OBJECT

public:
    explicit CItemConflictDialog(const QList<unsigned long long> &items, QWidget *parent = nullptr);
    QList<unsigned long long> items() const { return m_items; }

private:
    QList<unsigned long long> m_items;
};

} // namespace P7742::GUI::Dialogs::ItemConflictDialog
