#pragma once

// CTemplatesDockElement: the "Templates" page of the controls dock: the user's templates above
// the system templates, the action strip on top and the description editor below. It places
// templates on the active remote view, makes templates of the view's selected items, and
// creates folders, deletes, describes, imports and exports templates.

#include "CTemplatesTreeView.h"
#include "Gui/mainWindow/AppAction.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QItemSelectionModel;
class QSplitter;
class QVBoxLayout;

namespace P7742::GUI::Views::RemoteView {
class CRemoteView;
}

namespace P7742::GUI::Views::RemoteView::Dock {

class CSystemTemplatesTreeView;
class CTemplatesDescriptionWidget;
class CTemplatesTabBar;
class CTemplatesTreeModel;
class CTemplatesTreeModelItem;
class CUserTemplatesTreeView;

class CTemplatesDockElement : public QWidget
{
    Q_OBJECT

public:
    explicit CTemplatesDockElement(QWidget *parent = nullptr);
    ~CTemplatesDockElement() override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    // The active tree's selection model, null without an active tree.
    QItemSelectionModel *activeSelection() const;
    // The node of the tree's single selected index, else null.
    CTemplatesTreeModelItem *selectedItem(CTemplatesTreeView *tree) const;
    // The active view when it is a remote view, else null.
    CRemoteView *remoteView() const;

    CUserTemplatesTreeView *userTree() const { return m_userTree; }
    CSystemTemplatesTreeView *systemTree() const { return m_systemTree; }
    CTemplatesTabBar *tabBar() const { return m_tabBar; }
    CTemplatesDescriptionWidget *descriptionWidget() const { return m_description; }
    CTemplatesTreeView *activeTree() const { return m_activeTree; }

public slots:
    void addFolder();
    void addRemoteItemsToTemplate();
    void addTemplateToView();
    void exportSelection();
    void importFromFile();
    void removeSelection();
    void onActiveViewChanged(qulonglong oldViewId, qulonglong newViewId);
    void onRemoteItemSelectionChanged(QList<quint64> newSelection);

protected slots:
    void onActionTriggered(P7742::GUI::AppAction action);
    void onDescriptionEdited(const QString &text);
    void onTreeSelectionChanged();
    void updateActionsOnSelection(QItemSelectionModel *selection);
    void updateDescriptionWidget();

private:
    // The remote view with at least one selected item, else null.
    CRemoteView *remoteViewWithSelection() const;

    CTemplatesDescriptionWidget *m_description = nullptr;
    QVBoxLayout *m_mainLayout = nullptr;
    QSplitter *m_splitter = nullptr;
    CTemplatesTreeModel *m_systemModel = nullptr;
    CSystemTemplatesTreeView *m_systemTree = nullptr;
    CTemplatesTabBar *m_tabBar = nullptr;
    CTemplatesTreeModel *m_userModel = nullptr;
    CUserTemplatesTreeView *m_userTree = nullptr;
    QPointer<CTemplatesTreeView> m_activeTree;
};

} // namespace P7742::GUI::Views::RemoteView::Dock
