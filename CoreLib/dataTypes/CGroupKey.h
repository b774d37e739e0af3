#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one function group.
class STRUND_EXPORT CGroupKey : public CKey
{
public:
    CGroupKey();
    explicit CGroupKey(const QString &text);
    explicit CGroupKey(quint64 groupId);
    // Initial state, then the conversion from other.
    CGroupKey(const CKey &other);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
