#pragma once

// CTemplatesTreeModel: one template database as a one-column tree. The model keeps only the
// node objects (id and table) and reads every shown value through the controller; it builds
// the whole tree once and then follows the template notifications of the GUI interface.

#include "DataModel/templateRecord.h"
#include "Types/DataType.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QVariant>

namespace P7742::GUI::Views::RemoteView::Dock {

class CTemplatesTreeModelItem;

class CTemplatesTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    using TemplatesTable = DataModel::Templates::TemplatesTable;

    explicit CTemplatesTreeModel(TemplatesTable table, QObject *parent = nullptr);
    ~CTemplatesTreeModel() override;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    QModelIndex indexFromId(unsigned long long id) const;
    CTemplatesTreeModelItem *itemFromIndex(const QModelIndex &index) const;
    TemplatesTable table() const { return m_table; }
    // Removes every child of the root from the database; the rows go with the notifications.
    void reset(bool unused);
    // Forgets every node.
    void clear();

signals:
    void itemAdded(QModelIndex index);

private slots:
    void onDataAdded(P7742::DataType type, const QVariant &id, QVariant value);
    void onDataAboutToBeRemoved(P7742::DataType type, const QVariant &id, QVariant value);
    void onDataRemoved(P7742::DataType type, const QVariant &id, QVariant value);
    void onDataChanged(P7742::DataType type, const QVariant &id, quint64 changes, QVariant value);

private:
    void initialBuildTree();
    void addChildsRecursively(quint64 id);
    quint64 rootId() const;

    TemplatesTable m_table;
    QHash<quint64, CTemplatesTreeModelItem *> m_items; // children of the model
    quint64 m_removing = 0; // the node between its about-to-remove and removed notices
};

} // namespace P7742::GUI::Views::RemoteView::Dock
