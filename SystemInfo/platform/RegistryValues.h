#pragma once

// Typed access to registry property values, as the sections read them.

#include "SystemReads.h"

namespace quorvel::SystemInfo::Platform {

inline bool isString(const RegistryValue &v)
{
    return v.userType() == QMetaType::QString || v.userType() == qMetaTypeId<NoDirectView>();
}
// The direct C-string view: empty for a string that has none.
inline QString directView(const RegistryValue &v)
{
    return v.userType() == QMetaType::QString ? v.toString() : QString();
}
// The full conversion of a string.
inline QString fullText(const RegistryValue &v)
{
    if (v.userType() == qMetaTypeId<NoDirectView>())
        return v.value<NoDirectView>().text;
    return v.toString();
}
inline bool isInt32(const RegistryValue &v) { return v.userType() == QMetaType::Int; }
inline bool isInt64(const RegistryValue &v) { return v.userType() == QMetaType::LongLong; }
inline bool isBool(const RegistryValue &v) { return v.userType() == QMetaType::Bool; }
inline bool isData(const RegistryValue &v) { return v.userType() == QMetaType::QByteArray; }
inline bool isDict(const RegistryValue &v) { return v.userType() == QMetaType::QVariantMap; }

} // namespace quorvel::SystemInfo::Platform
