#include "AUnit.h"

#include "CDelay.h"
#include "CLength.h"
#include "CTemperature.h"

namespace quorvel::CoreLib::DataTypes {

AUnit::~AUnit() = default;

void AUnit::setValue(double, UnitDelay) { }

void AUnit::setValue(double, UnitLength) { }

void AUnit::setValue(double, UnitTemperature) { }

void AUnit::setValue(double, UnitWeight) { }

PropertyUnitConverter AUnit::unitConverter(UnitType type, UnitDelay delay, UnitLength length,
                                           UnitTemperature temperature)
{
    switch (type) {
    case UnitType::Delay:
        return CDelay::table().converter(int(delay));
    case UnitType::Length:
        return CLength::table().converter(int(length));
    case UnitType::Temperature:
        return CTemperature::table().converter(int(temperature));
    default:
        return nullptr;
    }
}

} // namespace quorvel::CoreLib::DataTypes
