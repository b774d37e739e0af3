#pragma once

// APropertiesTableModel: the two-column ("Property", "Value") model base of the property
// tables; subclasses supply rows, values and flags.

#include <QAbstractTableModel>
#include <QList>
#include <QVariant>

namespace P7742::GUI {

class APropertiesTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit APropertiesTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Replaces the column ids; no model signal.
    virtual void setColumnIds(const QList<QVariant> &ids) { m_columnIds = ids; }
    const QList<QVariant> &columnIds() const { return m_columnIds; }

private:
    QList<QVariant> m_columnIds;
};

} // namespace P7742::GUI
