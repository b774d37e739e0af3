// The item record's limits and marker in the user's units.
#include "CRemoteControlLocalUnitRecord.h"

namespace P7742::GUI::Views::RemoteView::Dock {

QVariant CRemoteControlLocalUnitRecord::toLocal(double value) const
{
    QVariant converted(value);
    if (UnitConverter converter = constData().propertyUnitConverter.value(functionKey(), nullptr))
        converter(converted, false);
    return converted;
}

double CRemoteControlLocalUnitRecord::toDevice(const QVariant &value) const
{
    QVariant converted(value.toDouble());
    if (UnitConverter converter = constData().propertyUnitConverter.value(functionKey(), nullptr))
        converter(converted, true);
    return converted.toDouble();
}

} // namespace P7742::GUI::Views::RemoteView::Dock
