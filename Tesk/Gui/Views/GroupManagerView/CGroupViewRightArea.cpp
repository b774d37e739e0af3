// The group manager's right half: the tab widget and what it passes on to the channels tab.
#include "CGroupViewRightArea.h"

#include "CGroupChannelsTab.h"

#include <QResizeEvent>
#include <QTabWidget>

namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea {

CGroupViewRightArea::CGroupViewRightArea(QWidget *parent)
    : QWidget(parent)
    , m_tabWidget(new QTabWidget(this))
    , m_groupChannelsTab(new CGroupChannelsTab(m_tabWidget))
{
    m_tabWidget->addTab(m_groupChannelsTab, tr("Channels"));
    m_tabWidget->setTabPosition(QTabWidget::North);
    connect(m_groupChannelsTab, &CGroupChannelsTab::addToGroup, this, &CGroupViewRightArea::addToGroup);
    connect(m_groupChannelsTab, &CGroupChannelsTab::highlightChannels, this, &CGroupViewRightArea::highlightChannels);
}

CGroupViewRightArea::~CGroupViewRightArea() = default;

void CGroupViewRightArea::resizeEvent(QResizeEvent *event)
{
    m_tabWidget->setGeometry(0, 0, event->size().width(), event->size().height());
    QWidget::resizeEvent(event);
}

void CGroupViewRightArea::setSelectedGroups(const QModelIndexList &indexes)
{
    m_groupChannelsTab->setSelectedGroups(indexes);
}

void CGroupViewRightArea::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    m_groupChannelsTab->onAppOpModeChanged(oldMode, newMode);
}

void CGroupViewRightArea::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                                 ApplicationOnlineOperationMode newMode)
{
    m_groupChannelsTab->onAppOnlineModeChanged(oldMode, newMode);
}

void CGroupViewRightArea::onViewInUseChanged(bool inUse)
{
    m_groupChannelsTab->onViewInUseChanged(inUse);
}

void CGroupViewRightArea::selectedItems(QList<QVariant> &items, TableId table) const
{
    if (m_groupChannelsTab->tableIds().contains(table))
        m_groupChannelsTab->selectedItems(items, table);
}

void CGroupViewRightArea::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    m_groupChannelsTab->onDataAboutToBeRemoved(type, id, extra);
}

void CGroupViewRightArea::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    m_groupChannelsTab->onDataAdded(type, id, extra);
}

void CGroupViewRightArea::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    m_groupChannelsTab->onDataChanged(type, id, changedMembers, extra);
}

void CGroupViewRightArea::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    m_groupChannelsTab->onDataChangedList(type, ids, changedMembers);
}

void CGroupViewRightArea::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    m_groupChannelsTab->onDataRemoved(type, id, extra);
}

} // namespace P7742::GUI::Views::GroupManagerView::GroupViewRightArea
