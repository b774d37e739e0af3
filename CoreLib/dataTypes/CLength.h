#pragma once

#include "AUnitValue.h"

namespace quorvel::CoreLib::DataTypes {

// Length in metres; a foot counts as 0.3 m, as stored settings expect.
class STRUND_EXPORT CLength : public AUnitValue<CLength, UnitLength, UnitType::Length>
{
public:
    using AUnitValue::AUnitValue;

    void setMeter(double meter) { m_value = meter; }
    void setFeet(double feet) { setValue(feet, UnitLength::Feet); }
    double toMeter() const { return m_value; }
    double toFeet() const { return toUnit(UnitLength::Feet); }

    static bool convertMeter(QVariant &value, bool reverse);
    static bool convertFeet(QVariant &value, bool reverse);

    static const CUnitTable &table();
};

} // namespace quorvel::CoreLib::DataTypes
