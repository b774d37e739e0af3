#include "valueConversion.h"

namespace quorvel::Gui::Graphics::Items::ValueConversion {

QVariant convert(const QVariant &value, CControlData::UnitConverter converter, bool toDevice)
{
    QVariant converted = value;
    if (converter)
        converter(converted, toDevice);
    return converted;
}

double convert(double value, CControlData::UnitConverter converter, bool toDevice)
{
    if (!converter)
        return value;
    return convert(QVariant(value), converter, toDevice).toDouble();
}

QString unitText(CControlData::UnitConverter converter)
{
    if (!converter)
        return QString();
    QVariant unit = QString();
    converter(unit, false);
    return unit.toString();
}

} // namespace quorvel::Gui::Graphics::Items::ValueConversion
