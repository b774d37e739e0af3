#include "CSnapshotKey.h"

namespace quorvel::CoreLib::DataTypes {

CSnapshotKey::CSnapshotKey()
    : CKey(KeyType::Snapshot)
{ }

CSnapshotKey::CSnapshotKey(const QString &text)
    : CKey(KeyType::Snapshot, text)
{ }

CSnapshotKey::CSnapshotKey(quint64 snapshotId)
    : CKey(KeyType::Snapshot)
{
    setSnapshotId(snapshotId);
}

CSnapshotKey::CSnapshotKey(const CKey &other)
    : CKey(KeyType::Snapshot, other)
{ }

} // namespace quorvel::CoreLib::DataTypes
