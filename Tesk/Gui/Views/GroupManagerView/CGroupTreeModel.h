#pragma once

// CGroupTreeModel: the project's function-group tree as an item model of three columns
// (column 0 carries the node; 1 and 2 hold the view's expand and collapse buttons). It keeps
// one item per node id and reads everything else live through the controller; the GUI
// interface's data and move notices of group-tree nodes (DataType 9) change it. The model
// has one top-level row, the root group. It remembers only the parent ids it read since the
// last group-tree notice (the tree's rows are counted by parent on every call). Main thread
// only.

#include "DataType.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>

namespace P7742::Controller {
class CGroupManager;
}

namespace P7742::GUI::Views::GroupManagerView {

class CGroupTreeModelItem;

class CGroupTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Column : int { GTC_Node = 0, GTC_Expand = 1, GTC_Collapse = 2, GTC_Count = 3 };
    static constexpr int kRowHeight = 30;

    // Builds the tree of the project open now, then follows the GUI interface's notices.
    explicit CGroupTreeModel(QObject *parent = nullptr);
    ~CGroupTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Renames a node (edit role); an empty name is refused and still answers true.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The index (column 0) of a node; invalid for ids the model does not know. The root is
    // row 0, column 0.
    QModelIndex indexFromId(quint64 id) const;
    // The item an index carries; null for an invalid index.
    CGroupTreeModelItem *groupFromIndex(const QModelIndex &index) const;
    // The running controller's group manager, through which the group manager's parts read
    // and change the tree; null without a controller.
    static Controller::CGroupManager *groupManager();
    // Closes, in every model instance, a move announced by dataAboutToBeMoved whose write
    // then reported no parent change: their rows are rebuilt from the data model. Nothing in
    // an instance where no move is open.
    static void closeRefusedMoves();

signals:
    // After a node's row has been inserted.
    void itemAdded(const QModelIndex &index);

private slots:
    void onDataAdded(P7742::DataType dataType, QVariant id, QVariant value);
    void onDataAboutToBeRemoved(P7742::DataType dataType, QVariant id, QVariant value);
    void onDataRemoved(P7742::DataType dataType, QVariant id, QVariant value);
    void onDataChanged(P7742::DataType dataType, QVariant id, qulonglong changes, QVariant value);
    void onDataAboutToBeMoved(qulonglong id, qulonglong oldParentId, qulonglong destParentId);
    void onDataMoved(qulonglong id, qulonglong oldParentId, qulonglong destParentId);

private:
    void addChildsRecursively(quint64 id);
    // The item of a node id; null when unknown.
    CGroupTreeModelItem *item(quint64 id) const { return m_items.value(id, nullptr); }
    // The node's parent id, read once between two group-tree notices.
    quint64 parentOf(const CGroupTreeModelItem *node) const;
    void closeRefusedMove();

    QHash<quint64, CGroupTreeModelItem *> m_items; // children of the model
    // Parent ids read since the last group-tree notice (every notice empties it: a parent
    // changes only through the node's record, which every such change announces).
    mutable QHash<quint64, quint64> m_parentIds;
    // Set while the constructor fills the tree from an unchanging data model.
    bool m_building = false;
    quint64 m_rootId = 0;
    // Whether beginMoveRows accepted the move announced last (endMoveRows only then).
    bool m_moveOpen = false;
    // Every model alive (main thread), which a refused move must reach.
    static QList<CGroupTreeModel *> s_instances;
};

} // namespace P7742::GUI::Views::GroupManagerView
