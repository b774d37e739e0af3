#pragma once

#include <QVariant>

namespace quorvel::CoreLib::DataTypes {

// Unit system of a value; only delay, length and temperature have converters.
enum class UnitType : qint32 {
    None = 0,
    Delay = 1,
    Length = 2,
    Temperature = 3,
};

// Delay shown as time or as distance of sound travel.
enum class UnitDelay : qint32 {
    Ms = 0,
    Meter = 1,
    Feet = 2,
};

enum class UnitLength : qint32 {
    Meter = 0,
    Feet = 1,
};

enum class UnitTemperature : qint32 {
    Kelvin = 0,
    Celsius = 1,
    Fahrenheit = 2,
};

// Weight unit of the settings (values 0 and 1); nothing converts weights.
enum class UnitWeight : qint32 {};

// Converts a value in place: forward (false) from the base unit to the shown unit,
// reverse (true) back. A text variant becomes the unit label.
using PropertyUnitConverter = bool (*)(QVariant &value, bool reverse);

} // namespace quorvel::CoreLib::DataTypes
