// The snapshot table's captions, flags and records.
#include "CSnapshotTableModel.h"

#include "DataModel/snapshot.h"

namespace P7742::GUI::Views::SnapshotTable {

using DataModel::CSnapshotRecord;

static_assert(sizeof(CSnapshotRecord) <= ARecordModel::RecordBufferSize &&
                  alignof(CSnapshotRecord) <= alignof(ARecordModel::RecordBuffer),
              "a snapshot record fits the cell read's buffer");

CSnapshotTableModel::CSnapshotTableModel(const QStringList &ids, QObject *parent)
    : AKindRecordModel(ids, TID_ControlSnapshots, parent)
{
}

CSnapshotTableModel::~CSnapshotTableModel() = default;

bool CSnapshotTableModel::recordKind(int kind) const
{
    return kind == SCOL_Name;
}

QString CSnapshotTableModel::kindCaption(int kind) const
{
    return kind == SCOL_Name ? tr("Name") : QString();
}

Qt::ItemFlags CSnapshotTableModel::flags(const QModelIndex &index) const
{
    return rowFlags(index, true);
}

QString CSnapshotTableModel::sortingString(int row, int kind) const
{
    return recordKind(kind) ? AKindRecordModel::sortingString(row, kind) : QString();
}

DataModel::ARecord *CSnapshotTableModel::constructRecord(void *memory, std::size_t size) const
{
    return constructTableRecord<CSnapshotRecord>(memory, size, __FILE__, __LINE__);
}

} // namespace P7742::GUI::Views::SnapshotTable
