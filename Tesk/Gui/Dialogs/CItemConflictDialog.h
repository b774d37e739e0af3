#pragma once

// CItemConflictDialog: why the application stays out of Show mode: the conflicting
// remote-control items of the user's views (view, control type, control name). No result.

#include "Gui/Dialogs/CDialog.h"

#include <QList>

class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace P7742::GUI::Dialogs::ItemConflictDialog {

class CItemConflictDialog : public CDialog
{
    Q_OBJECT

public:
    // One row per id, in the order given; a row whose item or view cannot be read stays empty.
    explicit CItemConflictDialog(const QList<unsigned long long> &conflictedItemList, QWidget *parent = nullptr);
    ~CItemConflictDialog() override;

    QStandardItemModel *model() const { return m_model; }
    QTreeView *list() const { return m_list; }

private:
    void createModel(const QList<unsigned long long> &items);
    void setupUi();
    void retranslateUi();

    QStandardItemModel *m_model = nullptr; // child
    QTreeView *m_list = nullptr;           // child
    QPushButton *m_okButton = nullptr;     // child
};

} // namespace P7742::GUI::Dialogs::ItemConflictDialog
