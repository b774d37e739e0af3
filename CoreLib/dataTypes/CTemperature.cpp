#include "CTemperature.h"

namespace quorvel::CoreLib::DataTypes {

bool CTemperature::convertCelsius(QVariant &value, bool)
{
    return CUnitTable::identity(value);
}

bool CTemperature::convertKelvin(QVariant &value, bool reverse)
{
    return table().convert(value, reverse, int(UnitTemperature::Kelvin));
}

bool CTemperature::convertFahrenheit(QVariant &value, bool reverse)
{
    return table().convert(value, reverse, int(UnitTemperature::Fahrenheit));
}

const CUnitTable &CTemperature::table()
{
    static const SUnitScale scales[] = {
        { "K", 1.0, 1.0, 273.0, &CTemperature::convertKelvin },
        { "\u00B0C", 1.0, 1.0, 0.0, nullptr },
        { "\u00B0F", 9.0, 5.0, 32.0, &CTemperature::convertFahrenheit },
    };
    static const CUnitTable units(scales, int(UnitTemperature::Celsius), 0.0);
    return units;
}

} // namespace quorvel::CoreLib::DataTypes
