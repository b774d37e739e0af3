#pragma once

#include "tolvar_global.h"

#include <QFlags>

namespace quorvel::RemLib::OcaLib {

// The flag bits of a device property, as the driver database gives them.
enum OcaPropertyFlag : quint32 {
    OcaPropertyWritable = 0x2,
    OcaPropertyStepOne = 0x20,
    OcaPropertyDeviceText = 0x400,
    OcaPropertyOutdated = 0x10000,
    OcaPropertyChangeable = 0x20000,
    OcaPropertyConfigFilter = 0x40000,
};
Q_DECLARE_FLAGS(OcaPropertyFlags, OcaPropertyFlag)

} // namespace quorvel::RemLib::OcaLib

Q_DECLARE_OPERATORS_FOR_FLAGS(quorvel::RemLib::OcaLib::OcaPropertyFlags)
