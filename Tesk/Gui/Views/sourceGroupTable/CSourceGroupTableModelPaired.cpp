// The Tarvex source selection's group names.
#include "CSourceGroupTableModelPaired.h"

namespace P7742::GUI::Views::SourceGroupTable {

CSourceGroupTableModelPaired::CSourceGroupTableModelPaired(const QStringList &ids, QObject *parent)
    : ASourceGroupTableModel(ids, parent)
{
}

CSourceGroupTableModelPaired::~CSourceGroupTableModelPaired() = default;

QVariant CSourceGroupTableModelPaired::data(const QModelIndex &index, int role) const
{
    return AKindRecordModel::data(index, role);
}

} // namespace P7742::GUI::Views::SourceGroupTable
