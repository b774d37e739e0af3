#include "CGroupKey.h"

namespace quorvel::CoreLib::DataTypes {

CGroupKey::CGroupKey()
    : CKey(KeyType::Group)
{ }

CGroupKey::CGroupKey(const QString &text)
    : CKey(KeyType::Group, text)
{ }

CGroupKey::CGroupKey(quint64 groupId)
    : CKey(KeyType::Group)
{
    setGroupId(groupId);
}

CGroupKey::CGroupKey(const CKey &other)
    : CKey(KeyType::Group, other)
{ }

} // namespace quorvel::CoreLib::DataTypes
