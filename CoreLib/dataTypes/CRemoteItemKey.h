#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one remote-control item.
class STRUND_EXPORT CRemoteItemKey : public CKey
{
public:
    CRemoteItemKey();
    explicit CRemoteItemKey(const QString &text);
    explicit CRemoteItemKey(quint64 remoteItemId);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
