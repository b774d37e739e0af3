#include "CDelay.h"

namespace quorvel::CoreLib::DataTypes {

bool CDelay::convertMs(QVariant &value, bool)
{
    return CUnitTable::identity(value);
}

bool CDelay::convertMeter(QVariant &value, bool reverse)
{
    return table().convert(value, reverse, int(UnitDelay::Meter));
}

bool CDelay::convertFeet(QVariant &value, bool reverse)
{
    return table().convert(value, reverse, int(UnitDelay::Feet));
}

const CUnitTable &CDelay::table()
{
    static const SUnitScale scales[] = {
        { "ms", 1.0, 1.0, 0.0, nullptr },
        { "m", 0.344, 1.0, 0.0, &CDelay::convertMeter },
        { "ft", 1.1286, 1.0, 0.0, &CDelay::convertFeet },
    };
    static const CUnitTable units(scales, int(UnitDelay::Ms), -1.0);
    return units;
}

} // namespace quorvel::CoreLib::DataTypes
