#pragma once

#include "AUnitValue.h"

namespace quorvel::CoreLib::DataTypes {

// Delay in milliseconds, shown also as metres or feet of sound travel at 344 m/s.
class STRUND_EXPORT CDelay : public AUnitValue<CDelay, UnitDelay, UnitType::Delay>
{
public:
    using AUnitValue::AUnitValue;

    void setMs(double ms) { m_value = ms; }
    void setMeter(double meter) { setValue(meter, UnitDelay::Meter); }
    void setFeet(double feet) { setValue(feet, UnitDelay::Feet); }
    double toMs() const { return m_value; }
    double toMeter() const { return toUnit(UnitDelay::Meter); }
    double toFeet() const { return toUnit(UnitDelay::Feet); }

    static bool convertMs(QVariant &value, bool reverse);
    static bool convertMeter(QVariant &value, bool reverse);
    static bool convertFeet(QVariant &value, bool reverse);

    static const CUnitTable &table();
};

} // namespace quorvel::CoreLib::DataTypes
