#pragma once
// The tab "GROUP Objects": every node of the group tree below the root and an editor for the
// selected node's parent id and collapsed state.

#include <QItemSelection>
#include <QWidget>

class QPushButton;
class QSpinBox;

namespace P7742::GUI::Views::DeveloperView {

class CDiagnosticTable;

class CGroupObjectsTab : public QWidget
{
    Q_OBJECT

public:
    explicit CGroupObjectsTab(QWidget *parent);

    CDiagnosticTable *table() const { return m_table; }
    QSpinBox *parentIdBox() const { return m_parentId; }
    QPushButton *collapsedButton() const { return m_collapsed; }

private slots:
    void onGroupObjRefreshBtnClicked();
    void onGroupObjTableSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void onGroupObjCollapseBtnClicked();
    void onGroupObjParentIdChanged();

private:
    void createContent();

    CDiagnosticTable *m_table = nullptr;
    QPushButton *m_collapsed = nullptr;
    QSpinBox *m_parentId = nullptr;
};

} // namespace P7742::GUI::Views::DeveloperView
