// The group manager view: its two halves, the notices passed on, the tree's actions, help.
#include "CGroupManagerView.h"

#include "CGroupViewLeftArea.h"
#include "CGroupViewRightArea.h"

#include "CGroupTreeModel.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/group.h"
#include "Gui/mainWindow/CMainWindow.h"
#include "dataTypes/CDeviceChannelKey.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGridLayout>

namespace P7742::GUI::Views::GroupManagerView {

using DataModel::CGroupRecord;
using GroupViewLeftArea::CGroupViewLeftArea;
using GroupViewRightArea::CGroupViewRightArea;

CGroupManagerView::CGroupManagerView(QWidget *parent)
    : ASystemViewBase(DataModel::VT_GroupManagerView, parent)
    , m_contentLayout(new QGridLayout)
    , m_leftArea(new CGroupViewLeftArea)
    , m_rightArea(new CGroupViewRightArea)
{
    m_contentLayout->setVerticalSpacing(10);
    m_contentLayout->setHorizontalSpacing(10);
    m_contentLayout->setContentsMargins(10, 0, 10, 10);
    m_contentLayout->setColumnStretch(0, 1);
    m_contentLayout->setColumnStretch(1, 2);
    m_contentLayout->addWidget(m_leftArea, 0, 0);
    m_contentLayout->addWidget(m_rightArea, 0, 1);
    connect(m_rightArea, &CGroupViewRightArea::addToGroup, m_leftArea, &CGroupViewLeftArea::addToGroup);
    connect(m_rightArea, &CGroupViewRightArea::highlightChannels, m_leftArea, &CGroupViewLeftArea::highlightChannels);
    connect(m_leftArea, &CGroupViewLeftArea::selectionChanged, m_rightArea, &CGroupViewRightArea::setSelectedGroups);
    viewContent()->setLayout(m_contentLayout);
}

CGroupManagerView::~CGroupManagerView()
{
    // The channels' monitoring goes back while this view is whole: the notices the release
    // raises reach it, not a half-destroyed widget.
    Controller::AController *controller = CApplication::controller();
    if (controller && controller->currentProject())
        m_rightArea->onViewInUseChanged(false);
}

// ---- Passed on -------------------------------------------------------------------------------

void CGroupManagerView::onAppOpModeChanged(ApplicationOperationMode oldMode, ApplicationOperationMode newMode)
{
    ASystemViewBase::onAppOpModeChanged(oldMode, newMode);
    m_leftArea->onAppOpModeChanged(oldMode, newMode);
    m_rightArea->onAppOpModeChanged(oldMode, newMode);
}

void CGroupManagerView::onAppOnlineModeChanged(ApplicationOnlineOperationMode oldMode,
                                               ApplicationOnlineOperationMode newMode)
{
    ASystemViewBase::onAppOnlineModeChanged(oldMode, newMode);
    m_leftArea->onAppOnlineModeChanged(oldMode, newMode);
    m_rightArea->onAppOnlineModeChanged(oldMode, newMode);
}

void CGroupManagerView::onDataChanged(DataType type, const QVariant &id, quint64 changedMembers, QVariant extra)
{
    ASystemViewBase::onDataChanged(type, id, changedMembers, extra);
    m_leftArea->onDataChanged(type, id, changedMembers, extra);
    m_rightArea->onDataChanged(type, id, changedMembers, extra);
}

void CGroupManagerView::onDataChangedList(DataType type, const QVariantList &ids, quint64 changedMembers)
{
    for (const QVariant &id : ids) {
        ASystemViewBase::onDataChanged(type, id, changedMembers, QVariant());
        m_leftArea->onDataChanged(type, id, changedMembers, QVariant());
    }
    m_rightArea->onDataChangedList(type, ids, changedMembers);
}

void CGroupManagerView::onDataAdded(DataType type, const QVariant &id, QVariant extra)
{
    m_leftArea->onDataAdded(type, id, extra);
    m_rightArea->onDataAdded(type, id, extra);
}

void CGroupManagerView::onDataAboutToBeRemoved(DataType type, const QVariant &id, QVariant extra)
{
    m_leftArea->onDataAboutToBeRemoved(type, id, extra);
    m_rightArea->onDataAboutToBeRemoved(type, id, extra);
}

void CGroupManagerView::onDataRemoved(DataType type, const QVariant &id, QVariant extra)
{
    m_leftArea->onDataRemoved(type, id, extra);
    m_rightArea->onDataRemoved(type, id, extra);
}

void CGroupManagerView::onViewInUseChanged(bool inUse)
{
    m_leftArea->onViewInUseChanged(inUse);
    m_rightArea->onViewInUseChanged(inUse);
}

void CGroupManagerView::updateViewActions()
{
    ASystemViewBase::updateViewActions();
    CMainWindow *window = GetMainWindow();
    if (!window)
        return;
    for (AppAction value : { AA_Add, AA_Delete, AA_New, AA_Copy, AA_Cut })
        if (QAction *action = window->action(value))
            action->setEnabled(appOpMode == AOM_Edit);
}

void CGroupManagerView::onCreate()
{
    ASystemViewBase::onCreate();
}

// ---- Actions ---------------------------------------------------------------------------------

quint64 CGroupManagerView::singleSelectedGroup() const
{
    QList<QVariant> nodes;
    m_leftArea->selectedItems(nodes, TID_GroupTree);
    Controller::AController *controller = CApplication::controller();
    if (nodes.count() != 1 || !controller)
        return 0;
    CGroupRecord record(DataModel::VM_Type);
    record.setUniqueId(nodes.first());
    if (!controller->getRecord(&record, nullptr) || record.groupType() != DataModel::GT_Group)
        return 0;
    return nodes.first().toULongLong();
}

void CGroupManagerView::onActionAdd()
{
    const quint64 groupId = singleSelectedGroup();
    Controller::CGroupManager *manager = CGroupTreeModel::groupManager();
    Controller::AController *controller = CApplication::controller();
    QList<QVariant> channels;
    m_rightArea->selectedItems(channels, TID_Channels);
    if (!groupId || !manager || !controller || channels.isEmpty())
        return;
    const auto members = manager->listGroupTreeDeviceChannels(groupId, false);
    for (const QVariant &text : qAsConst(channels)) {
        quorvel::CoreLib::DataTypes::CDeviceChannelKey key;
        key.fromString(text.toString());
        if (members.contains(key))
            continue;
        DataModel::CDeviceChannelRecord channel(DataModel::CDeviceChannelRecord::M_ChannelName);
        channel.setUniqueId(QVariant(key.toString()));
        if (!controller->getRecord(&channel, nullptr))
            continue; // the Add action skips a channel it cannot read
        CGroupRecord node;
        node.setUniqueId(QVariant::fromValue<qulonglong>(0));
        node.clearValidMembers();
        node.setParentId(groupId);
        node.setGroupType(DataModel::GT_DeviceChannel);
        node.setDeviceChannel(key);
        node.setDisplayName(channel.channelName());
        manager->addGroupTreeNode(node);
    }
}

void CGroupManagerView::onActionNew()
{
    const quint64 groupId = singleSelectedGroup();
    Controller::CGroupManager *manager = CGroupTreeModel::groupManager();
    if (!groupId || !manager)
        return;
    CGroupRecord record;
    record.setParentId(groupId);
    record.setGroupType(DataModel::GT_Group);
    if (const quint64 added = manager->addGroupTreeNode(record))
        m_leftArea->setEditFocus(QVariant::fromValue<qulonglong>(added));
}

void CGroupManagerView::onActionDelete()
{
    QList<QVariant> nodes;
    m_leftArea->selectedItems(nodes, TID_GroupTree);
    Controller::CGroupManager *manager = CGroupTreeModel::groupManager();
    if (nodes.isEmpty() || !manager)
        return;
    const quint64 root = manager->rootGroupTreeId();
    for (const QVariant &node : qAsConst(nodes)) {
        const quint64 id = node.toULongLong();
        if (id != root && !manager->listGroupTreeParentNodes(id).isEmpty())
            manager->removeGroupTreeNode(id);
    }
}

void CGroupManagerView::onActionCopy()
{
    m_leftArea->copyData();
}

void CGroupManagerView::onActionCut()
{
    m_leftArea->cutData();
}

void CGroupManagerView::onActionPaste()
{
    m_leftArea->pasteData();
}

QString CGroupManagerView::helpPageFor(const QWidget *widget) const
{
    const QWidget *area = areaUnder(widget, { m_leftArea, m_rightArea });
    if (area && area == m_leftArea)
        return QStringLiteral("/P7742_Groups_GroupsTab.htm");
    if (area && area == m_rightArea)
        return QStringLiteral("/P7742_Groups_ChannelsTab.htm");
    return QStringLiteral("/P7742_SystemViews_Groups.htm");
}

void CGroupManagerView::onActionHelp()
{
    CApplication *app = CApplication::instance();
    if (Controller::AGuiInterface *gui = app ? app->guiInterface() : nullptr)
        gui->emitHelpRequest(helpPageFor(QApplication::widgetAt(QCursor::pos())));
}

} // namespace P7742::GUI::Views::GroupManagerView
