#pragma once

#include "AUnit.h"
#include "CUnitTable.h"

namespace quorvel::CoreLib::DataTypes {

// Shared shape of CDelay, CLength and CTemperature: one double in the family's base unit,
// converted through the family's CUnitTable (Derived::table()).
template<class Derived, typename Unit, UnitType Kind> class AUnitValue : public AUnit
{
public:
    AUnitValue(double base = 0.0)
        : m_value(base)
    { }

    bool operator==(const AUnitValue &other) const { return m_value == other.m_value; }
    bool operator!=(const AUnitValue &other) const { return !(*this == other); }

    using AUnit::setValue;
    void setValue(double value, Unit unit) override
    {
        Derived::table().setValue(m_value, value, int(unit));
    }
    double toUnit(Unit unit) const { return Derived::table().toUnit(m_value, int(unit)); }
    UnitType type() const override { return Kind; }

    static double fromUnit(double value, Unit unit)
    {
        return Derived::table().fromUnit(value, int(unit));
    }
    static double toUnit(double base, Unit unit)
    {
        return Derived::table().toUnit(base, int(unit));
    }
    static QString suffix(Unit unit) { return Derived::table().suffix(int(unit)); }

protected:
    double m_value;
};

} // namespace quorvel::CoreLib::DataTypes
