#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one remote-control view.
class STRUND_EXPORT CViewKey : public CKey
{
public:
    CViewKey();
    explicit CViewKey(const QString &text);
    explicit CViewKey(quint64 viewId);
    // Initial state, then the conversion from other.
    CViewKey(const CKey &other);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
