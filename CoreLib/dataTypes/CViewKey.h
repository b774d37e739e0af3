#pragma once

#include "dataTypes/CTypedKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one remote-control view.
class STRUND_EXPORT CViewKey : public CTypedKey<KeyType::View>
{
public:
    using CTypedKey::CTypedKey;
    using CKey::operator=;

    CViewKey() = default;
    explicit CViewKey(quint64 viewId) { setViewId(viewId); }
    CViewKey(const CKey &other)
        : CTypedKey(other)
    { }
};

} // namespace quorvel::CoreLib::DataTypes
