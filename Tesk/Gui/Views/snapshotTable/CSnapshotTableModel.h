#pragma once

// CSnapshotTableModel: the snapshot table (TableId 38): one row per snapshot id, the columns
// in the order the host sets (kinds of SnapshotColumn); the names are read from the data model
// on every request.

#include "Gui/Views/AKindRecordModel.h"

namespace P7742::GUI::Views::SnapshotTable {

// Kind 1 equals the snapshot record's column number.
enum SnapshotColumn : int {
    SCOL_None = 0,
    SCOL_Name = 1,
};

class CSnapshotTableModel : public AKindRecordModel
{
    Q_OBJECT

public:
    explicit CSnapshotTableModel(const QStringList &ids, QObject *parent = nullptr);
    ~CSnapshotTableModel() override;

    SnapshotColumn findSCOLByColumn(int column) const { return SnapshotColumn(kindAt(column)); }
    int findColumnBySCOL(SnapshotColumn kind) const { return positionOf(kind); }
    void setColumnOrder(const QVector<int> &order) { setKinds(order); }

    // Selectable and enabled for a valid cell, also for a snapshot the data model does not
    // know; nothing is editable.
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // The name's key is the name; a kind without a record column sorts with an empty key.
    QString sortingString(int row, int kind) const override;
    DataModel::ARecord *constructRecord(void *memory, std::size_t size) const override;
    QString kindCaption(int kind) const override;

protected:
    bool recordKind(int kind) const override;
};

} // namespace P7742::GUI::Views::SnapshotTable
