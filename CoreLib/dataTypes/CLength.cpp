#include "CLength.h"

namespace quorvel::CoreLib::DataTypes {

bool CLength::convertMeter(QVariant &value, bool)
{
    return CUnitTable::identity(value);
}

bool CLength::convertFeet(QVariant &value, bool reverse)
{
    return table().convert(value, reverse, int(UnitLength::Feet));
}

const CUnitTable &CLength::table()
{
    static const SUnitScale scales[] = {
        { "m", 1.0, 1.0, 0.0, nullptr },
        { "ft", 1.0, 0.3, 0.0, &CLength::convertFeet },
    };
    static const CUnitTable units(scales, int(UnitLength::Meter), 0.0);
    return units;
}

} // namespace quorvel::CoreLib::DataTypes
