#pragma once

#include "UnitTypes.h"
#include "strund_global.h"

namespace quorvel::CoreLib::DataTypes {

// Base of the physical values. Each subclass takes values in the units of its own family;
// the other setValue overloads do nothing.
class STRUND_EXPORT AUnit
{
public:
    virtual ~AUnit();

    virtual void setValue(double value, UnitDelay unit);
    virtual void setValue(double value, UnitLength unit);
    virtual void setValue(double value, UnitTemperature unit);
    virtual void setValue(double value, UnitWeight unit);
    virtual UnitType type() const = 0;

    // Converter that shows a property of the unit type in the chosen unit; null when the
    // chosen unit is the base unit or not known. Only the argument of the type is used.
    static PropertyUnitConverter unitConverter(UnitType type, UnitDelay delay, UnitLength length,
                                               UnitTemperature temperature);
};

inline PropertyUnitConverter unitConverter(UnitType type, UnitDelay delay, UnitLength length,
                                           UnitTemperature temperature)
{
    return AUnit::unitConverter(type, delay, length, temperature);
}

} // namespace quorvel::CoreLib::DataTypes
