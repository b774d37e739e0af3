#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one function group.
class STRUND_EXPORT CGroupKey : public CTypedKey<KeyType::Group>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CGroupKey() = default;
    explicit CGroupKey(quint64 groupId) { setGroupId(groupId); }
    CGroupKey(const CKey &other)
        : CTypedKey(other)
    { }
};

} // namespace quorvel::CoreLib::DataTypes
