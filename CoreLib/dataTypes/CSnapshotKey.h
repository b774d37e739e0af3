#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one snapshot.
class STRUND_EXPORT CSnapshotKey : public CKey
{
public:
    CSnapshotKey();
    explicit CSnapshotKey(const QString &text);
    explicit CSnapshotKey(quint64 snapshotId);
    // Initial state, then the conversion from other.
    CSnapshotKey(const CKey &other);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
