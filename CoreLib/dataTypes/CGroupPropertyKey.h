#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one property of a function group: group id, property name and record.
class STRUND_EXPORT CGroupPropertyKey : public CTypedKey<KeyType::GroupProperty>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CGroupPropertyKey() = default;
    CGroupPropertyKey(quint64 groupId, const QString &propertyName, quint16 record)
    {
        setGroupId(groupId);
        setPropertyName(propertyName);
        setRecordNumber(record);
    }
    CGroupPropertyKey(const CKey &other)
        : CTypedKey(other)
    { }
};

} // namespace quorvel::CoreLib::DataTypes
