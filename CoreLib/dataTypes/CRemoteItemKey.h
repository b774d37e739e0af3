#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one remote-control item.
class STRUND_EXPORT CRemoteItemKey : public CTypedKey<KeyType::RemoteItem>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CRemoteItemKey() = default;
    explicit CRemoteItemKey(quint64 remoteItemId) { setRemoteItemId(remoteItemId); }
};

} // namespace quorvel::CoreLib::DataTypes
