#include "CRemoteItemKey.h"

namespace quorvel::CoreLib::DataTypes {

CRemoteItemKey::CRemoteItemKey()
    : CKey(KeyType::RemoteItem)
{ }

CRemoteItemKey::CRemoteItemKey(const QString &text)
    : CKey(KeyType::RemoteItem, text)
{ }

CRemoteItemKey::CRemoteItemKey(quint64 remoteItemId)
    : CKey(KeyType::RemoteItem)
{
    setRemoteItemId(remoteItemId);
}

} // namespace quorvel::CoreLib::DataTypes
