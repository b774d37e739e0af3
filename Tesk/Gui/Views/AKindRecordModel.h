#pragma once

// AKindRecordModel: a record model whose columns are column kinds in an order the host sets
// (CColumnOrder). Each kind is the row record's column number, so a cell is one read of the
// row's record with the kind's member only; sorting, edits and captions go by kind. The
// table models of the views derive from it and name their kinds.

#include "Gui/Views/CColumnOrder.h"
#include "Gui/recordModel/ARecordModel.h"

namespace P7742::GUI::Views {

class AKindRecordModel : public ARecordModel
{
    Q_OBJECT

public:
    AKindRecordModel(const QStringList &ids, TableId tableId, QObject *parent = nullptr);
    ~AKindRecordModel() override;

    // The kind shown at the position; 0 outside the columns.
    int kindAt(int position) const { return m_columns.kindAt(position); }
    // The first position of the kind; -1 when it is not shown.
    int positionOf(int kind) const { return m_columns.positionOf(kind); }
    // The shown kinds, left to right; views attached already are reset.
    void setKinds(const QVector<int> &order);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    // Horizontal display role: the caption of the kind at the section; nothing otherwise.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Display and edit roles: the kind's value of the row's record; invalid when the read
    // fails or the kind is not a record kind.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Writes the cell's kind of the row through the facade; the cell at its position is
    // announced.
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    // Sorts by the key (sortingString) of the kind shown at the position.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The kind's caption; empty for a kind without one.
    virtual QString kindCaption(int kind) const = 0;

protected:
    // Whether the kind is a column of the row's record.
    virtual bool recordKind(int kind) const = 0;
    // The kind's value of the row: one read with the kind's member; invalid for another kind.
    QVariant kindValue(int row, int kind) const;
    // Whether the device exists in the data model and is enabled.
    static bool deviceEnabled(quint16 deviceId);
    // Selectable and enabled when enabled, nothing otherwise; nothing for an invalid index.
    Qt::ItemFlags rowFlags(const QModelIndex &index, bool enabled) const;
    bool validCell(const QModelIndex &index) const;
    // For constructRecord: Record on the heap (no member valid), or in memory with every
    // member valid, or null (logged) when memory is too small.
    template<typename Record> static Record *constructTableRecord(void *memory, std::size_t size, const char *file,
                                                                  int line)
    {
        Record *record = constructRecordIn<Record>(memory, size, file, line);
        if (record && memory)
            record->setValidMembers(AllTableMembers);
        return record;
    }
    static constexpr unsigned long long AllTableMembers = 0xffffffffffffULL;

private:
    CColumnOrder m_columns;
};

} // namespace P7742::GUI::Views
