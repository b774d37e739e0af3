#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one loudspeaker source group.
class STRUND_EXPORT CSourceGroupKey : public CTypedKey<KeyType::SourceGroup>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CSourceGroupKey() = default;
    explicit CSourceGroupKey(quint64 sourceGroupId) { setSourceGroupId(sourceGroupId); }
    CSourceGroupKey(const CKey &other)
        : CTypedKey(other)
    { }
};

} // namespace quorvel::CoreLib::DataTypes
