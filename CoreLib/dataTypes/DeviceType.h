#pragma once

#include "strund_global.h"

#include <QHash>
#include <QMetaType>
#include <QString>

namespace quorvel::CoreLib {

// Amplifier model: maker code 0xA7 in bits 24-31, model code in bits 0-7.
// A device GUID AND 0xFF0000FF gives its type.
enum class DeviceType : quint32 {
    Unknown = 0xA7000000,
    Holma = 0xA7000004,
    Mirra = 0xA7000005,
    Kelo = 0xA7000006,
    Tovan = 0xA7000007,
    Lx = 0xA7000008,
    Pessa = 0xA7000009,
    Ulvo = 0xA700000A,
    Wendo = 0xA700000B,
    Vantor = 0xA70000A1,
};

// Model name -> type; filled once, then only read.
STRUND_EXPORT extern QHash<QString, DeviceType> g_modelHash;
STRUND_EXPORT extern bool g_modelHashInit;

STRUND_EXPORT void initModelHash();

// Exact, case-sensitive model name; anything else gives DeviceType::Unknown.
STRUND_EXPORT DeviceType deviceStringToEnum(const QString &name);

// Model name of a type; a null text for Unknown and any other value.
STRUND_EXPORT QString deviceEnumToString(DeviceType type);

inline uint qHash(DeviceType type, uint seed = 0)
{
    return ::qHash(static_cast<quint32>(type), seed);
}

namespace DataTypes {
using quorvel::CoreLib::DeviceType;
} // namespace DataTypes

} // namespace quorvel::CoreLib

Q_DECLARE_METATYPE(quorvel::CoreLib::DeviceType)
