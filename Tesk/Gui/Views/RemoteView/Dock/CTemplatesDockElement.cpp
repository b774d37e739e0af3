// CTemplatesDockElement: the templates page with its two trees, actions and description.
#include "CTemplatesDockElement.h"

#include "CActionButton.h"
#include "CSystemTemplatesTreeView.h"
#include "CTemplatesDescriptionWidget.h"
#include "CTemplatesTabBar.h"
#include "CTemplatesTreeModel.h"
#include "CTemplatesTreeModelItem.h"
#include "CUserTemplatesTreeView.h"
#include "PropertiesDockFunctions.h"
#include "CWaitCursor.h"
#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CTemplatesManager.h"
#include "Controller/P7742Text.h"
#include "Gui/Views/RemoteView/CRemoteView.h"
#include "Gui/mainWindow/CMainWindow.h"

#include <QEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>
#include <QVBoxLayout>

namespace P7742::GUI::Views::RemoteView::Dock {

using DataModel::Templates::TT_SystemTemplates;
using DataModel::Templates::TT_UserTemplates;

namespace {

void setUpTemplatesTree(CTemplatesTreeView *tree, QAbstractItemView::DragDropMode dragDrop,
                        QAbstractItemView::SelectionMode selection)
{
    tree->setHeaderHidden(true);
    tree->setDragDropMode(dragDrop);
    tree->setSelectionMode(selection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    tree->setAllColumnsShowFocus(true);
    tree->setAutoScroll(true);
}

} // namespace

CTemplatesDockElement::CTemplatesDockElement(QWidget *parent)
    : QWidget(parent)
{
    m_userModel = new CTemplatesTreeModel(TT_UserTemplates, nullptr);
    m_systemModel = new CTemplatesTreeModel(TT_SystemTemplates, nullptr);
    m_splitter = new QSplitter(Qt::Vertical);
    m_userTree = new CUserTemplatesTreeView(nullptr);
    m_systemTree = new CSystemTemplatesTreeView(nullptr);
    m_description = new CTemplatesDescriptionWidget(nullptr);
    m_tabBar = new CTemplatesTabBar(nullptr);
    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(5, 5, 5, 5);

    m_userTree->setModel(m_userModel);
    m_systemTree->setModel(m_systemModel);
    setUpTemplatesTree(m_userTree, QAbstractItemView::DragDrop, QAbstractItemView::ExtendedSelection);
    setUpTemplatesTree(m_systemTree, QAbstractItemView::DragOnly, QAbstractItemView::SingleSelection);
    m_splitter->addWidget(m_userTree);
    m_splitter->addWidget(m_systemTree);
    m_mainLayout->addWidget(m_tabBar);
    m_mainLayout->addWidget(m_splitter);
    m_mainLayout->addWidget(m_description);
    if (QSplitterHandle *handle = m_splitter->handle(1)) {
        handle->setAutoFillBackground(true);
        handle->setBackgroundRole(QPalette::Window);
    }

    connect(m_userTree, &CTemplatesTreeView::treeSelectionChanged, this, &CTemplatesDockElement::onTreeSelectionChanged);
    connect(m_systemTree, &CTemplatesTreeView::treeSelectionChanged, this,
            &CTemplatesDockElement::onTreeSelectionChanged);
    connect(m_description, &CTemplatesDescriptionWidget::descriptionEdited, this,
            &CTemplatesDockElement::onDescriptionEdited);
    connect(m_tabBar, &CTemplatesTabBar::actionTriggered, this, &CTemplatesDockElement::onActionTriggered);
    updateActionsOnSelection(nullptr);
    updateDescriptionWidget();
    m_userTree->installEventFilter(this);
    m_systemTree->installEventFilter(this);
    m_description->editor()->installEventFilter(this);
}

CTemplatesDockElement::~CTemplatesDockElement()
{
    m_userTree->removeEventFilter(this);
    m_systemTree->removeEventFilter(this);
    m_description->editor()->removeEventFilter(this);
    delete m_tabBar;
    delete m_description;
    delete m_systemTree;
    delete m_userTree;
    delete m_splitter;
    delete m_systemModel;
    delete m_userModel;
}

QItemSelectionModel *CTemplatesDockElement::activeSelection() const
{
    return m_activeTree ? m_activeTree->selectionModel() : nullptr;
}

CTemplatesTreeModelItem *CTemplatesDockElement::selectedItem(CTemplatesTreeView *tree) const
{
    if (!tree || !tree->selectionModel())
        return nullptr;
    const QModelIndexList indexes = tree->selectionModel()->selectedIndexes();
    CTemplatesTreeModel *model = tree->templatesModel();
    return indexes.size() == 1 && model ? model->itemFromIndex(indexes.first()) : nullptr;
}

CRemoteView *CTemplatesDockElement::remoteView() const
{
    CRemoteView *view = currentView();
    return view && int(view->viewType()) == 1000 ? view : nullptr;
}

CRemoteView *CTemplatesDockElement::remoteViewWithSelection() const
{
    CRemoteView *view = remoteView();
    return view && !view->selectedItems().isEmpty() ? view : nullptr;
}

bool CTemplatesDockElement::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        CTemplatesTreeView *before = m_activeTree;
        if (watched == m_userTree && m_activeTree != m_userTree)
            m_activeTree = m_userTree;
        else if (watched == m_systemTree)
            m_activeTree = m_systemTree;
        if (before && before->selectionModel())
            before->selectionModel()->clearSelection();
        QPointer<CTemplatesTreeView> target = m_activeTree;
        QTimer::singleShot(200, this, [target] {
            if (target)
                target->restoreSelection();
        });
        updateDescriptionWidget();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == m_userTree || watched == m_systemTree)
            static_cast<CTemplatesTreeView *>(watched)->storeSelection(false);
    }
    return QWidget::eventFilter(watched, event);
}

void CTemplatesDockElement::updateActionsOnSelection(QItemSelectionModel *selection)
{
    const bool any = selection && selection->hasSelection() && m_activeTree;
    int folders = 0;
    const int n = any ? m_activeTree->selectedFolderCount(folders) : 0;
    const bool user = any && m_activeTree == m_userTree;
    const bool oneFolder = user && n == 1 && folders == 1;
    m_tabBar->enableAction(AA_Delete, user);
    m_tabBar->enableAction(AA_Export, oneFolder);
    m_tabBar->enableAction(AA_New, oneFolder);
    m_tabBar->enableAction(AA_Import, oneFolder);
    m_tabBar->enableAction(CTemplatesTabBar::AddToView, any && n == 1 && folders == 0);
    m_tabBar->enableAction(AA_Add, oneFolder && remoteViewWithSelection());
}

void CTemplatesDockElement::onActiveViewChanged(qulonglong, qulonglong)
{
    updateActionsOnSelection(activeSelection());
}

void CTemplatesDockElement::onRemoteItemSelectionChanged(QList<quint64>)
{
    updateActionsOnSelection(activeSelection());
}

void CTemplatesDockElement::onTreeSelectionChanged()
{
    updateDescriptionWidget();
    updateActionsOnSelection(activeSelection());
}

void CTemplatesDockElement::updateDescriptionWidget()
{
    if (!m_activeTree) {
        m_description->setText(QString());
        m_description->setReadOnly(true);
        return;
    }
    m_description->setReadOnly(m_activeTree != m_userTree);
    const CTemplatesTreeModelItem *node = selectedItem(m_activeTree);
    m_description->setText(node ? node->description() : QString());
}

void CTemplatesDockElement::onDescriptionEdited(const QString &text)
{
    if (m_activeTree != m_userTree)
        return;
    if (CTemplatesTreeModelItem *node = selectedItem(m_userTree))
        node->setDescription(text);
}

void CTemplatesDockElement::onActionTriggered(AppAction action)
{
    switch (int(action)) {
    case AA_Add:
        addRemoteItemsToTemplate();
        break;
    case AA_Delete:
        m_userTree->removeSelection();
        break;
    case AA_Export:
        exportSelection();
        break;
    case AA_Import:
        importFromFile();
        break;
    case AA_New:
        addFolder();
        break;
    case CTemplatesTabBar::AddToView:
        addTemplateToView();
        break;
    default:
        break;
    }
}

void CTemplatesDockElement::addTemplateToView()
{
    if (!m_activeTree)
        return;
    const CTemplatesTreeModelItem *node = selectedItem(m_activeTree);
    CRemoteView *view = remoteView();
    if (node && view && node->joinedId() != 0)
        m_activeTree->addTemplateToView(unsigned(node->id()), view->viewId());
}

void CTemplatesDockElement::addRemoteItemsToTemplate()
{
    const CTemplatesTreeModelItem *node = selectedItem(m_userTree);
    CRemoteView *view = remoteViewWithSelection();
    if (!node || !node->isFolder() || !view)
        return;
    QList<unsigned long long> ids;
    for (quint64 id : view->selectedItems())
        ids << id;
    if (const unsigned id = m_userTree->addRemoteItemsToNewTemplate(unsigned(node->id()), ids))
        m_userTree->editDisplayName(id);
}

void CTemplatesDockElement::addFolder()
{
    const CTemplatesTreeModelItem *node = selectedItem(m_userTree);
    if (!node)
        return;
    if (const unsigned id = m_userTree->addFolder(node->id(), QString()))
        m_userTree->editDisplayName(id);
}

void CTemplatesDockElement::removeSelection()
{
    m_userTree->removeSelection();
}

void CTemplatesDockElement::exportSelection()
{
    int folders = 0;
    const int n = m_userTree->selectedFolderCount(folders);
    CMainWindow *window = GetMainWindow();
    Controller::AController *controller = CApplication::controller();
    Controller::CTemplatesManager *manager = controller ? controller->templatesManager() : nullptr;
    if (n < 1 || folders != n || !window || !manager)
        return;
    QString path;
    window->displaySaveAsRequest(path, QStringLiteral("tkt"), P7742Text::fileFilterTemplates());
    if (path.isEmpty())
        return;
    const quorvel::Gui::CWaitCursor wait;
    QList<unsigned> ids;
    for (unsigned id : m_userTree->selectedFolderIds())
        ids << id;
    manager->exportTemplates(ids, path);
}

void CTemplatesDockElement::importFromFile()
{
    int folders = 0;
    const int n = m_userTree->selectedFolderCount(folders);
    CMainWindow *window = GetMainWindow();
    Controller::AController *controller = CApplication::controller();
    Controller::CTemplatesManager *manager = controller ? controller->templatesManager() : nullptr;
    if (n != 1 || folders != 1 || !window || !manager)
        return;
    QString path;
    window->displayOpenRequest(path, QStringLiteral("tkt"), P7742Text::fileFilterTemplates());
    if (path.isEmpty())
        return;
    const quorvel::Gui::CWaitCursor wait;
    manager->importTemplates(m_userTree->selectedFolderIds().value(0), path);
}

} // namespace P7742::GUI::Views::RemoteView::Dock
