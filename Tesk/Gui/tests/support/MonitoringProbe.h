#pragma once
// The monitoring a property holds, read as the views read it: the reference counts of its
// record (member 0x4) through the controller.

#include "Controller/AController.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CDevicePropertyKey.h"

#include <QString>

namespace MonitoringProbe {

// "<monitor count>/<polling count>", or "none" when the property has no record.
inline QString counts(const P7742::Controller::AController &controller,
                      const quorvel::CoreLib::DataTypes::CDevicePropertyKey &key)
{
    P7742::DataModel::CDevicePropertyRecord record(P7742::DataModel::CDevicePropertyRecord::M_ReferenceCount);
    record.setUniqueId(key.toString());
    if (!controller.getRecord(&record))
        return QStringLiteral("none");
    return QStringLiteral("%1/%2").arg(record.monitorCount()).arg(record.pollingActiveCount());
}

} // namespace MonitoringProbe
