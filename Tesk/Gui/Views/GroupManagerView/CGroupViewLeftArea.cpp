// The group manager's left half: the tab widget and what it passes on to the group tree tab.
#include "CGroupViewLeftArea.h"

#include "CGroupTreeTab.h"

#include "Gui/mainWindow/CMainWindow.h"

#include <QAction>
#include <QResizeEvent>
#include <QTabWidget>

namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea {

CGroupViewLeftArea::CGroupViewLeftArea(QWidget *parent)
    : QWidget(parent)
    , m_tabWidget(new QTabWidget(this))
    , m_groupTreeTab(new CGroupTreeTab(m_tabWidget))
{
    m_tabWidget->addTab(m_groupTreeTab, tr("Groups"));
    m_tabWidget->setTabPosition(QTabWidget::North);
    connect(m_groupTreeTab, &CGroupTreeTab::selectionChanged, this, &CGroupViewLeftArea::selectionChanged);
}

CGroupViewLeftArea::~CGroupViewLeftArea() = default;

void CGroupViewLeftArea::resizeEvent(QResizeEvent *event)
{
    m_tabWidget->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

void CGroupViewLeftArea::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    m_groupTreeTab->onAppOpModeChanged(oldMode, newMode);
}

void CGroupViewLeftArea::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                                ApplicationOnlineOperationMode newMode)
{
    m_groupTreeTab->onAppOnlineModeChanged(oldMode, newMode);
}

void CGroupViewLeftArea::onViewInUseChanged(bool inUse)
{
    m_groupTreeTab->onViewInUseChanged(inUse);
}

void CGroupViewLeftArea::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (m_groupTreeTab->tableIds().contains(table))
        m_groupTreeTab->selectedItems(items, table);
}

void CGroupViewLeftArea::setEditFocus(const QVariant &id)
{
    m_groupTreeTab->setEditFocus(id);
}

void CGroupViewLeftArea::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    m_groupTreeTab->onDataAboutToBeRemoved(type, id, extra);
}

void CGroupViewLeftArea::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    m_groupTreeTab->onDataAdded(type, id, extra);
}

void CGroupViewLeftArea::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    m_groupTreeTab->onDataChanged(type, id, changedMembers, extra);
}

void CGroupViewLeftArea::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    m_groupTreeTab->onDataRemoved(type, id, extra);
}

void CGroupViewLeftArea::addToGroup(const QStringList &ids)
{
    m_groupTreeTab->addToGroup(ids);
}

void CGroupViewLeftArea::highlightChannels(const QStringList &ids)
{
    m_groupTreeTab->highlightChannels(ids);
}

void CGroupViewLeftArea::enablePaste()
{
    CMainWindow *window = GetMainWindow();
    if (QAction *paste = window ? window->action(AA_Paste) : nullptr)
        paste->setEnabled(true);
}

bool CGroupViewLeftArea::copyData()
{
    const bool copied = m_groupTreeTab->copyData();
    if (copied)
        enablePaste();
    return copied;
}

bool CGroupViewLeftArea::cutData()
{
    const bool cut = m_groupTreeTab->cutData();
    if (cut)
        enablePaste();
    return cut;
}

void CGroupViewLeftArea::pasteData()
{
    m_groupTreeTab->pasteData();
}

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewLeftArea
