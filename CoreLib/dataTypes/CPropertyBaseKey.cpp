#include "CPropertyBaseKey.h"

namespace quorvel::CoreLib::DataTypes {

CPropertyBaseKey::CPropertyBaseKey()
    : CKey(KeyType::PropertyBase)
{ }

CPropertyBaseKey::CPropertyBaseKey(const QString &text)
    : CKey(KeyType::PropertyBase, text)
{ }

} // namespace quorvel::CoreLib::DataTypes
