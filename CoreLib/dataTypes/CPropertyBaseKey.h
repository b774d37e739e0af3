#pragma once

#include "dataTypes/CKey.h"

namespace quorvel::CoreLib::DataTypes {

// Property name and record without an owner; shares CKey as a virtual base.
class STRUND_EXPORT CPropertyBaseKey : public virtual CKey
{
public:
    CPropertyBaseKey();
    explicit CPropertyBaseKey(const QString &text);

    using CKey::operator=;
};

} // namespace quorvel::CoreLib::DataTypes
