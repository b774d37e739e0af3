#include "CSourceGroupKey.h"

namespace quorvel::CoreLib::DataTypes {

CSourceGroupKey::CSourceGroupKey()
    : CKey(KeyType::SourceGroup)
{ }

CSourceGroupKey::CSourceGroupKey(const QString &text)
    : CKey(KeyType::SourceGroup, text)
{ }

CSourceGroupKey::CSourceGroupKey(quint64 sourceGroupId)
    : CKey(KeyType::SourceGroup)
{
    setSourceGroupId(sourceGroupId);
}

CSourceGroupKey::CSourceGroupKey(const CKey &other)
    : CKey(KeyType::SourceGroup, other)
{ }

} // namespace quorvel::CoreLib::DataTypes
