#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one snapshot.
class STRUND_EXPORT CSnapshotKey : public CTypedKey<KeyType::Snapshot>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CSnapshotKey() = default;
    explicit CSnapshotKey(quint64 snapshotId) { setSnapshotId(snapshotId); }
    CSnapshotKey(const CKey &other)
        : CTypedKey(other)
    { }
};

} // namespace quorvel::CoreLib::DataTypes
