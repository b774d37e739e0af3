#pragma once

// Stand-in for the group manager view's group tree model (Views III issue, which replaces it
// with the model that builds itself from the project's group tree and follows the data
// signals): a tree of node ids with the parts the tree view uses, groupFromIndex, the items'
// id() and the itemAdded signal. Nodes are added with addNode.

#include <QAbstractItemModel>
#include <QList>
#include <QPointer>

namespace P7742::GUI::Views::GroupManagerView {

class CGroupTreeModelItem : public QObject
{
    Q_OBJECT

public:
    CGroupTreeModelItem(quint64 id, CGroupTreeModelItem *parentItem, QObject *owner);
    quint64 id() const { return m_id; }
    CGroupTreeModelItem *parentItem() const { return m_parentItem; }
    QList<CGroupTreeModelItem *> children;

private:
    quint64 m_id;
    CGroupTreeModelItem *m_parentItem;
};

class CGroupTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    explicit CGroupTreeModel(QObject *parent = nullptr);
    ~CGroupTreeModel() override;

    // The item of an index (its internal pointer); null for the root.
    CGroupTreeModelItem *groupFromIndex(const QModelIndex &index) const;
    // Appends the node under parent (invalid: the root) and emits itemAdded; its index.
    QModelIndex addNode(const QModelIndex &parent, quint64 id);

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // The node id as text.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

signals:
    void itemAdded(const QModelIndex &index);

private:
    CGroupTreeModelItem *itemOf(const QModelIndex &index) const;

    CGroupTreeModelItem *m_root; // child
};

} // namespace P7742::GUI::Views::GroupManagerView
