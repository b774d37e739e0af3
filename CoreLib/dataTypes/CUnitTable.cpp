#include "CUnitTable.h"

#include <QtGlobal>

namespace quorvel::CoreLib::DataTypes {

bool CUnitTable::check(int unit, const char *function) const
{
    if (isKnown(unit)) {
        return true;
    }
    qWarning("Invalid param 'unit': %d in %s", unit, function);
    return false;
}

double CUnitTable::toUnit(double base, int unit) const
{
    return check(unit, "toUnit") ? m_scales[unit].fromBase(base) : m_invalidResult;
}

double CUnitTable::fromUnit(double value, int unit) const
{
    return check(unit, "fromUnit") ? m_scales[unit].toBase(value) : value;
}

void CUnitTable::setValue(double &base, double value, int unit) const
{
    if (check(unit, "setValue")) {
        base = m_scales[unit].toBase(value);
    }
}

QString CUnitTable::suffix(int unit) const
{
    return isKnown(unit) ? QString::fromUtf8(m_scales[unit].suffix) : QString();
}

PropertyUnitConverter CUnitTable::converter(int unit) const
{
    return isKnown(unit) ? m_scales[unit].converter : nullptr;
}

bool CUnitTable::isNumber(const QVariant &value)
{
    const int type = value.userType();
    return type == QMetaType::Int || type == QMetaType::UInt || type == QMetaType::Double;
}

bool CUnitTable::convert(QVariant &value, bool reverse, int unit) const
{
    if (!isKnown(unit)) {
        return false;
    }
    const SUnitScale &scale = m_scales[unit];
    if (isNumber(value)) {
        const double d = value.toDouble();
        value = QVariant(reverse ? scale.toBase(d) : scale.fromBase(d));
        return true;
    }
    if (value.userType() == QMetaType::QString) {
        value = QVariant(suffix(reverse ? m_baseUnit : unit));
        return true;
    }
    return false;
}

bool CUnitTable::identity(const QVariant &value)
{
    return isNumber(value) || value.userType() == QMetaType::QString;
}

} // namespace quorvel::CoreLib::DataTypes
