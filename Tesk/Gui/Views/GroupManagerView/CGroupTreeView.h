#pragma once

// CGroupTreeView: the group manager's tree of function groups. Over the group tree model it
// moves and copies nodes by drag and drop inside the tree, adds the channels dropped from a
// channel list, copies, cuts and pastes nodes through the clipboard, and shows expand-all
// and collapse-all buttons in the selected group rows. Every change goes through the
// controller and the group manager; the model follows their notices. Drags start, and drops
// are taken, only in monitoring off and Configuration, or in Tuning while the active view is
// being edited. Main thread only.

#include "Gui/CClipboardData.h"
#include "Gui/CTreeView.h"

#include <QList>
#include <QPersistentModelIndex>
#include <QPoint>
#include <QPointer>

class QDomDocument;
class QDomElement;
class QDomNode;
class QMimeData;
class QDropEvent;

namespace P7742::DataModel {
class CGroupRecord;
}

namespace P7742::GUI::Views::GroupManagerView {

class CGroupTreeModel;

class CGroupTreeView : public CTreeView
{
    Q_OBJECT

public:
    explicit CGroupTreeView(QWidget *parent = nullptr);
    ~CGroupTreeView() override;

    bool copyData();
    bool cutData();
    // Puts the selected nodes on the clipboard with the shared clipboard action; false (and
    // an empty clipboard) when there is nothing to put or a node cannot be read.
    bool copyToClipboard(CClipboardData::ClipboardAction action);
    // Copies or moves the clipboard's nodes into the one selected group.
    void pasteData();

    // Whether a drag may start now, and so whether a drop is taken: the mode (read unsigned)
    // at most Configuration, or Tuning with an active view in its edit state.
    static bool dragAndDropAllowed();
    // The same rule for a mode and the active view's state (ChannelTable::ActiveViewState).
    static bool dragAndDropAllowed(int operationMode, int activeViewState);
    using CTreeView::startDrag;
    // Runs a drag of the selected rows (nothing while a group tree drag runs).
    void startDrag();
    // The "GroupNodes" payload of the selected rows; null with no selection or a locked node.
    QMimeData *prepareMimeData() const;
    // Applies a dropped "GroupNodes" payload to the target group: copy (with new ids) or move.
    void parseGroupRecordList(const QPersistentModelIndex &target, const QByteArray &payload, Qt::DropAction action);
    // The first root element of that name of dropped or pasted bytes, within the clipboard's
    // limits and with no declarations in a document type; null when they do not parse, lack
    // it or (checkVersion) carry a version above 1.
    static QDomElement payloadRoot(const QByteArray &bytes, const QString &name, bool checkVersion,
                                   QDomDocument &document);
    // Adds the channels of a dropped "DeviceChannel" payload to the target group.
    void parseChannelRecordList(const QPersistentModelIndex &target, const QByteArray &payload);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;

private slots:
    void expandSelectedItems() { setExpand(true); }
    void collapseSelectedItems() { setExpand(false); }
    void setExpand(bool expand);
    void setExpandNode(const QModelIndex &index, bool expand);

private:
    CGroupTreeModel *treeModel() const;
    // The node id of a row; 0 without an item.
    quint64 nodeId(const QModelIndex &index) const;
    // The selected rows (column 0), in the selection model's order.
    QModelIndexList selectedNodeRows() const;
    // The group row under the point that a drop of this payload may go to; invalid otherwise.
    QModelIndex dropTarget(const QPoint &position, const QMimeData *data) const;
    // Copy when the drag is this view's own and Alt is held, move otherwise.
    Qt::DropAction dropActionFor(const QDropEvent *event) const;

    QDomElement appendChildRecord(const DataModel::CGroupRecord &record, QDomElement &parent) const;
    // A copy of the element's subtree under the parent; the new (or, for a channel the
    // parent holds already, the existing) node id, 0 when nothing was made.
    quint64 createChildRecord(const QDomNode &node, quint64 parentId);
    // The same from clipboard records: the children are the records whose parent is this one.
    quint64 createChildRecord(const DataModel::CGroupRecord &record, quint64 parentId,
                              const QList<DataModel::CGroupRecord *> &records);
    static QList<DataModel::CGroupRecord *> childRecordList(quint64 parentId, const QList<DataModel::CGroupRecord *> &records);
    // Adds one node as read from a payload under the parent (the common part of both copies).
    quint64 createNode(DataModel::CGroupRecord record, quint64 parentId);
    // Moves the node (its record as read) from oldParentId into the target; the id to select.
    quint64 placeNode(quint64 id, const DataModel::CGroupRecord &record, quint64 oldParentId,
                      const QModelIndex &target);
    // The target's direct child that carries the channel (key text); 0 when none.
    quint64 childWithChannel(quint64 groupId, const QString &channel) const;
    // Clears the selection; the first id becomes current, each is expanded and selected.
    void selectNodes(const QList<quint64> &ids);

    QPoint m_dragStartPosition;
};

} // namespace P7742::GUI::Views::GroupManagerView
