#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Key of one property of a function group: group id, property name and record.
class STRUND_EXPORT CGroupPropertyKey : public CKey
{
public:
    CGroupPropertyKey();
    explicit CGroupPropertyKey(const QString &text);
    CGroupPropertyKey(quint64 groupId, const QString &propertyName, quint16 record);
    // Initial state, then the conversion from other.
    CGroupPropertyKey(const CKey &other);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
