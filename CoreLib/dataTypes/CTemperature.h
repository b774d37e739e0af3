#pragma once

#include "AUnitValue.h"

namespace quorvel::CoreLib::DataTypes {

// Temperature in degrees Celsius; Kelvin uses the offset 273, as stored settings expect.
class STRUND_EXPORT CTemperature
    : public AUnitValue<CTemperature, UnitTemperature, UnitType::Temperature>
{
public:
    using AUnitValue::AUnitValue;

    void setCelsius(double celsius) { m_value = celsius; }
    void setKelvin(double kelvin) { setValue(kelvin, UnitTemperature::Kelvin); }
    void setFahrenheit(double fahrenheit) { setValue(fahrenheit, UnitTemperature::Fahrenheit); }
    double toCelsius() const { return m_value; }
    double toKelvin() const { return toUnit(UnitTemperature::Kelvin); }
    double toFahrenheit() const { return toUnit(UnitTemperature::Fahrenheit); }

    static bool convertCelsius(QVariant &value, bool reverse);
    static bool convertKelvin(QVariant &value, bool reverse);
    static bool convertFahrenheit(QVariant &value, bool reverse);

    static const CUnitTable &table();
};

} // namespace quorvel::CoreLib::DataTypes
