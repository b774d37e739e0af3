#pragma once

#include "UnitTypes.h"
#include "strund_global.h"

#include <QString>

namespace quorvel::CoreLib::DataTypes {

// One unit of a unit family: unit = base * factor / divisor + offset.
struct SUnitScale
{
    const char *suffix; // UTF-8
    double factor;
    double divisor;
    double offset;
    PropertyUnitConverter converter; // null for the base unit

    double fromBase(double base) const { return base * factor / divisor + offset; }
    double toBase(double value) const { return (value - offset) * divisor / factor; }
};

// The units of one family (delay, length, temperature), indexed by the unit's value.
// Every conversion, suffix and converter of the unit classes goes through here.
class STRUND_EXPORT CUnitTable
{
public:
    template<int N>
    CUnitTable(const SUnitScale (&scales)[N], int baseUnit, double invalidResult)
        : m_scales(scales)
        , m_count(N)
        , m_baseUnit(baseUnit)
        , m_invalidResult(invalidResult)
    { }

    bool isKnown(int unit) const { return unit >= 0 && unit < m_count; }

    // Value from base into unit; warns and gives the family's invalid result otherwise.
    double toUnit(double base, int unit) const;
    // Value from unit into base; warns and returns value unchanged otherwise.
    double fromUnit(double value, int unit) const;
    // Stores value given in unit into base; warns and keeps base otherwise.
    void setValue(double &base, double value, int unit) const;

    QString suffix(int unit) const;
    PropertyUnitConverter converter(int unit) const;

    // The converter algorithm for one unit: numbers convert, texts become labels.
    bool convert(QVariant &value, bool reverse, int unit) const;
    // Converter of the base unit: accepts numbers and texts, changes nothing.
    static bool identity(const QVariant &value);

private:
    bool check(int unit, const char *function) const;
    static bool isNumber(const QVariant &value);

    const SUnitScale *m_scales;
    int m_count;
    int m_baseUnit;
    double m_invalidResult;
};

} // namespace quorvel::CoreLib::DataTypes
