#pragma once

// AItemRecordModel: a record model whose rows also carry one value of the table's own (read
// and written under Qt::UserRole), kept with its identifier in an item list.

#include "Gui/recordModel/ARecordModel.h"

#include <QList>
#include <QVariant>

namespace P7742::GUI {

class AItemRecordModel : public ARecordModel
{
    Q_OBJECT

public:
    // Identifiers and values of the rows, two lists of one length (element i of both is row i).
    class CItems
    {
    public:
        QStringList &ids() { return m_ids; }
        const QStringList &ids() const { return m_ids; }
        int count() const { return m_ids.count(); }
        QVariant &dataAt(int index) { return m_values[index]; }
        const QVariant &dataAt(int index) const { return m_values.at(index); }
        void setData(int index, const QVariant &value) { m_values[index] = value; }
        void insert(int index, const QString &id, const QVariant &value);
        // With an empty (invalid) value.
        void append(const QString &id);
        void removeAt(int index);
        void replaceId(int index, const QString &id) { m_ids[index] = id; }
        bool contains(const QString &id, Qt::CaseSensitivity cs = Qt::CaseSensitive) const
        {
            return m_ids.contains(id, cs);
        }
        // From start on (a negative start counts from the end); -1 when none.
        int indexOf(const QString &id, int start = 0) const { return m_ids.indexOf(id, start); }
        void clear();
        // Each identifier with the value 0.
        CItems &operator=(const QStringList &ids);
        // Each identifier with an empty value.
        void setIds(const QStringList &ids);
        // The items in the order of ids, each value with its identifier (the first one of an
        // identifier given twice); ids may name fewer items. An identifier that is not here
        // leaves the items unchanged (logged, false).
        bool resort(const QStringList &ids);

    private:
        QStringList m_ids;
        QList<QVariant> m_values;
    };

    explicit AItemRecordModel(TableId tableId, QObject *parent = nullptr);
    // The identifiers become the rows, each with an empty value.
    AItemRecordModel(const QStringList &ids, TableId tableId, QObject *parent = nullptr);
    ~AItemRecordModel() override;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    // Qt::UserRole: the row's value; display and edit roles as the base.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Qt::UserRole: stores the row's value (true, no signal); display and edit roles as the
    // base; other roles false.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;
    // By the column's text of each row (empty for a row that cannot be read); stable.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // New rows get the value 0.
    bool insertRowsEx(int row, int count, const QStringList &ids, const QModelIndex &parent = QModelIndex()) override;
    QString uniqueId(int row) const override;
    int rowOfUniqueId(const QString &id) const override;
    void setUniqueId(int row, const QString &id) override;

protected:
    CItems m_items;
};

} // namespace P7742::GUI
