#include "CViewKey.h"

namespace quorvel::CoreLib::DataTypes {

CViewKey::CViewKey()
    : CKey(KeyType::View)
{ }

CViewKey::CViewKey(const QString &text)
    : CKey(KeyType::View, text)
{ }

CViewKey::CViewKey(quint64 viewId)
    : CKey(KeyType::View)
{
    setViewId(viewId);
}

CViewKey::CViewKey(const CKey &other)
    : CKey(KeyType::View, other)
{ }

} // namespace quorvel::CoreLib::DataTypes
