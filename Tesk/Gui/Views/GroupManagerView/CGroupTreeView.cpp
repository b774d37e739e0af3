// The group tree view: columns, expand and collapse buttons, starting a drag and taking drops.
#include "CGroupTreeView.h"

#include "CGroupTreeModel.h"
#include "CGroupTreeModelItem.h"

#include "Controller/AController.h"
#include "Controller/CApplication.h"
#include "Controller/CGroupManager.h"
#include "Controller/P7742Globals.h"
#include "DataModel/group.h"
#include "Gui/Views/RemoteView/CRemoteViewContentWidget.h"
#include "Gui/Views/channelTable/ChannelDragRules.h"

#include "CQuorvelStyle.h"
#include "CWaitCursor.h"

#include <QApplication>
#include <QDomDocument>
#include <QDrag>
#include <QDragEnterEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

namespace P7742::GUI::Views::GroupManagerView {

using DataModel::CGroupRecord;

namespace GroupTreeViewParts {

// Set while a drag started by a group tree view runs (one for all of them), with its view.
bool g_dragBusy = false;
QPointer<CGroupTreeView> g_dragSource;

// The members a dragged node is written with.
constexpr unsigned long long kDragMembers = DataModel::VM_UniqueId | DataModel::VM_Flags | DataModel::VM_Name
    | DataModel::VM_ParentId | DataModel::VM_Key | DataModel::VM_Type;

constexpr int kButtonColumnWidth = 34;
constexpr int kButtonWidth = 30;

bool hasTreePayload(const QMimeData *data)
{
    return data && (data->hasFormat(mimeFormat(MF_GroupNodes)) || data->hasFormat(mimeFormat(MF_DeviceChannel)));
}

// The expand or collapse button placed into a selected group row.
QWidget *rowButton(const char *icon, const QString &toolTip)
{
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(2, 2, 2, 2);
    auto *button = new QPushButton(holder);
    button->setFixedWidth(kButtonWidth);
    button->setIconSize(QSize(12, 12));
    button->setIcon(QIcon(quorvel::Gui::CQuorvelStyle::resourcePath(QString::fromLatin1(icon))));
    button->setToolTip(toolTip);
    layout->addWidget(button);
    return holder;
}

} // namespace GroupTreeViewParts

CGroupTreeView::CGroupTreeView(QWidget *parent)
    : CTreeView(parent)
{
    setDragDropMode(QAbstractItemView::DragDrop);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setAutoScroll(true);
}

CGroupTreeView::~CGroupTreeView() = default;

CGroupTreeModel *CGroupTreeView::treeModel() const
{
    return qobject_cast<CGroupTreeModel *>(model());
}

quint64 CGroupTreeView::nodeId(const QModelIndex &index) const
{
    CGroupTreeModel *groups = treeModel();
    CGroupTreeModelItem *item = groups ? groups->groupFromIndex(index) : nullptr;
    return item ? item->id() : 0;
}

QModelIndexList CGroupTreeView::selectedNodeRows() const
{
    return selectionModel() ? selectionModel()->selectedRows(0) : QModelIndexList();
}

void CGroupTreeView::showEvent(QShowEvent *event)
{
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(CGroupTreeModel::GTC_Node, QHeaderView::Stretch);
    for (int column : { CGroupTreeModel::GTC_Expand, CGroupTreeModel::GTC_Collapse }) {
        header()->setSectionResizeMode(column, QHeaderView::Fixed);
        header()->resizeSection(column, GroupTreeViewParts::kButtonColumnWidth);
    }
    CTreeView::showEvent(event);
}

// ---- Expand and collapse buttons -------------------------------------------------------------

void CGroupTreeView::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    for (const QModelIndex &index : deselected.indexes())
        if (index.column() == CGroupTreeModel::GTC_Expand || index.column() == CGroupTreeModel::GTC_Collapse)
            setIndexWidget(index, nullptr);
    CGroupTreeModel *groups = treeModel();
    for (const QModelIndex &index : selected.indexes()) {
        const int column = index.column();
        if (column != CGroupTreeModel::GTC_Expand && column != CGroupTreeModel::GTC_Collapse)
            continue;
        CGroupTreeModelItem *item = groups ? groups->groupFromIndex(index) : nullptr;
        if (item && item->groupType() != DataModel::GT_Group)
            continue;
        const bool expand = column == CGroupTreeModel::GTC_Expand;
        QWidget *holder = expand
            ? GroupTreeViewParts::rowButton(":/images/GroupManagerView/groupOpen_12x12.png", tr("Expand all."))
            : GroupTreeViewParts::rowButton(":/images/GroupManagerView/groupClosed_12x12.png", tr("Collapse all."));
        auto *button = holder->findChild<QPushButton *>();
        connect(button, &QPushButton::clicked, this,
                expand ? &CGroupTreeView::expandSelectedItems : &CGroupTreeView::collapseSelectedItems);
        setIndexWidget(index, holder);
    }
    CTreeView::selectionChanged(selected, deselected);
}

void CGroupTreeView::setExpand(bool expand)
{
    const quorvel::Gui::CWaitCursor busy;
    for (const QModelIndex &row : selectedNodeRows())
        if (model()->hasChildren(row))
            setExpandNode(row, expand);
}

void CGroupTreeView::setExpandNode(const QModelIndex &index, bool expand)
{
    setExpanded(index, expand);
    const int rows = model()->rowCount(index);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex child = model()->index(row, 0, index);
        if (child.isValid())
            setExpandNode(child, expand);
    }
}

// ---- Starting a drag -------------------------------------------------------------------------

bool CGroupTreeView::dragAndDropAllowed()
{
    const unsigned mode = static_cast<unsigned>(appOpMode);
    if (mode != static_cast<unsigned>(AOM_Rehearse))
        return mode <= static_cast<unsigned>(AOM_Edit);
    return dragAndDropAllowed(appOpMode, ChannelTable::currentActiveViewState());
}

bool CGroupTreeView::dragAndDropAllowed(int operationMode, int activeViewState)
{
    const unsigned mode = static_cast<unsigned>(operationMode);
    if (mode <= static_cast<unsigned>(AOM_Edit))
        return true;
    // Tuning only while the active view is edited (no active view: no drag, no drop).
    return mode == static_cast<unsigned>(AOM_Rehearse)
        && ChannelTable::channelDragAllowed(AOM_Rehearse, static_cast<ChannelTable::ActiveViewState>(activeViewState));
}

void CGroupTreeView::mousePressEvent(QMouseEvent *event)
{
    if (static_cast<unsigned>(appOpMode) <= static_cast<unsigned>(AOM_Rehearse) && (event->buttons() & Qt::LeftButton))
        m_dragStartPosition = event->pos();
    CTreeView::mousePressEvent(event);
}

void CGroupTreeView::mouseMoveEvent(QMouseEvent *event)
{
    // Moves are never handed on: dragging with the button held does not extend the selection.
    if (static_cast<unsigned>(appOpMode) > static_cast<unsigned>(AOM_Rehearse) || !(event->buttons() & Qt::LeftButton))
        return;
    if ((event->pos() - m_dragStartPosition).manhattanLength() >= QApplication::startDragDistance())
        startDrag();
}

void CGroupTreeView::startDrag()
{
    if (GroupTreeViewParts::g_dragBusy || !dragAndDropAllowed() || !selectionModel())
        return;
    GroupTreeViewParts::g_dragBusy = true;
    GroupTreeViewParts::g_dragSource = this;
    if (QMimeData *data = prepareMimeData()) {
        auto *drag = new QDrag(this);
        drag->setMimeData(data);
        // The drop side makes every change; the result is not used.
        RemoteView::CRemoteViewContentWidget::runDrag(drag, Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        drag->deleteLater();
    }
    GroupTreeViewParts::g_dragSource = nullptr;
    GroupTreeViewParts::g_dragBusy = false;
}

QMimeData *CGroupTreeView::prepareMimeData() const
{
    const QModelIndexList rows = selectedNodeRows();
    if (rows.isEmpty())
        return nullptr;
    Controller::AController *controller = CApplication::controller();
    QDomDocument document(QStringLiteral("DragData"));
    QDomElement root = document.createElement(QStringLiteral("GroupRecordList"));
    root.setAttribute(QStringLiteral("version"), QStringLiteral("1"));
    document.appendChild(root);
    CGroupTreeModel *groups = treeModel();
    for (const QModelIndex &row : rows) {
        CGroupTreeModelItem *item = groups ? groups->groupFromIndex(row) : nullptr;
        if (!item)
            continue;
        CGroupRecord record(GroupTreeViewParts::kDragMembers);
        record.setUniqueId(QVariant::fromValue<qulonglong>(item->id()));
        if (!controller || !controller->getRecord(&record, nullptr))
            continue;
        if (record.locked())
            return nullptr;
        appendChildRecord(record, root);
    }
    auto *data = new QMimeData;
    data->setData(mimeFormat(MF_GroupNodes), document.toByteArray(1));
    return data;
}

QDomElement CGroupTreeView::appendChildRecord(const CGroupRecord &record, QDomElement &parent) const
{
    QDomElement element = record.toXML(parent);
    if (record.groupType() != DataModel::GT_Group)
        return element;
    Controller::AController *controller = CApplication::controller();
    Controller::CGroupManager *manager = controller ? controller->groupManager() : nullptr;
    if (!manager)
        return element;
    const quint64 id = record.uniqueId().toULongLong();
    for (quint64 child : manager->listGroupTreeChildNodes(id, false)) {
        CGroupRecord childRecord(~0ULL);
        childRecord.setUniqueId(QVariant::fromValue<qulonglong>(child));
        if (controller->getRecord(&childRecord, nullptr))
            appendChildRecord(childRecord, element);
    }
    return element;
}

// ---- Taking drops ----------------------------------------------------------------------------

void CGroupTreeView::dragEnterEvent(QDragEnterEvent *event)
{
    if (GroupTreeViewParts::hasTreePayload(event->mimeData()))
        event->acceptProposedAction();
    else
        event->ignore();
}

QModelIndex CGroupTreeView::dropTarget(const QPoint &position, const QMimeData *data) const
{
    if (!GroupTreeViewParts::hasTreePayload(data) || !dragAndDropAllowed())
        return QModelIndex();
    const QModelIndex at = indexAt(position);
    CGroupTreeModel *groups = treeModel();
    CGroupTreeModelItem *item = groups && at.isValid() ? groups->groupFromIndex(at) : nullptr;
    if (!item || item->groupType() != DataModel::GT_Group)
        return QModelIndex();
    return at.sibling(at.row(), 0);
}

Qt::DropAction CGroupTreeView::dropActionFor(const QDropEvent *event) const
{
    const bool own = event->source() == this || GroupTreeViewParts::g_dragSource == this;
    return own && event->keyboardModifiers().testFlag(Qt::AltModifier) ? Qt::CopyAction : Qt::MoveAction;
}

void CGroupTreeView::dragMoveEvent(QDragMoveEvent *event)
{
    CTreeView::dragMoveEvent(event); // auto-scroll and the drop indicator
    event->setDropAction(dropActionFor(event));
    if (dropTarget(event->pos(), event->mimeData()).isValid())
        event->accept();
    else
        event->ignore();
}

void CGroupTreeView::dropEvent(QDropEvent *event)
{
    const QModelIndex target = dropTarget(event->pos(), event->mimeData());
    if (!target.isValid()) {
        event->ignore();
        return;
    }
    const Qt::DropAction action = dropActionFor(event);
    const QMimeData *data = event->mimeData();
    if (data->hasFormat(mimeFormat(MF_GroupNodes)))
        parseGroupRecordList(QPersistentModelIndex(target), data->data(mimeFormat(MF_GroupNodes)), action);
    else
        parseChannelRecordList(QPersistentModelIndex(target), data->data(mimeFormat(MF_DeviceChannel)));
    event->setDropAction(action);
    event->accept();
}

} // namespace P7742::GUI::Views::GroupManagerView
