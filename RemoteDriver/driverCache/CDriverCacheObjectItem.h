#pragma once

#include "CObjectDef.h"

#include <QVariant>

namespace quorvel::RemLib::RemoteDriver {

// One cached object definition.
class DROVNA_EXPORT CDriverCacheObjectItem
{
public:
    CDriverCacheObjectItem() = default;
    explicit CDriverCacheObjectItem(const CObjectDef &def)
        : m_objectDef(def)
        , m_decimals(CObjectDef::decimals(def.m_format))
        , m_minVariant(def.m_minValue)
        , m_maxVariant(def.m_maxValue)
        , m_stepVariant(def.m_step)
    { }

    // Every member but the class-id length, the mask and the object type; NaN never equals.
    bool operator==(const CDriverCacheObjectItem &other) const;
    bool operator!=(const CDriverCacheObjectItem &other) const { return !(*this == other); }

    CObjectDef m_objectDef;
    // The format's decimals, read once.
    int m_decimals = 0;
    // The range as a property takes it, made once.
    QVariant m_minVariant;
    QVariant m_maxVariant;
    QVariant m_stepVariant;
};

} // namespace quorvel::RemLib::RemoteDriver
