#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one loudspeaker source group.
class STRUND_EXPORT CSourceGroupKey : public CKey
{
public:
    CSourceGroupKey();
    explicit CSourceGroupKey(const QString &text);
    explicit CSourceGroupKey(quint64 sourceGroupId);
    // Initial state, then the conversion from other.
    CSourceGroupKey(const CKey &other);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
