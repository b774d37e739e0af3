#include "CGroupPropertyKey.h"

namespace quorvel::CoreLib::DataTypes {

CGroupPropertyKey::CGroupPropertyKey()
    : CKey(KeyType::GroupProperty)
{ }

CGroupPropertyKey::CGroupPropertyKey(const QString &text)
    : CKey(KeyType::GroupProperty, text)
{ }

CGroupPropertyKey::CGroupPropertyKey(quint64 groupId, const QString &propertyName, quint16 record)
    : CKey(KeyType::GroupProperty)
{
    setGroupId(groupId);
    setPropertyName(propertyName);
    setRecordNumber(record);
}

CGroupPropertyKey::CGroupPropertyKey(const CKey &other)
    : CKey(KeyType::GroupProperty, other)
{ }

} // namespace quorvel::CoreLib::DataTypes
