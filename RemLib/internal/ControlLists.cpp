#include "ControlLists.h"

#include "CDeviceProperty.h"
#include "CRemoteDriver.h"
#include "driverCache/CDriverCache.h"

#include <QMultiHash>

namespace quorvel::RemLib::ControlLists {

using CoreLib::DataTypes::CDeviceGuid;
using namespace Gui;

namespace {
const QString kFilter2 = QStringLiteral("Config_Filter2");
const QString kSeparator = QStringLiteral("---");

// Item kinds that may show "Config_Filter2", by property type.
bool filter2Accepted(quint32 propertyType, RemoteControlType type)
{
    static const QHash<quint32, QList<RemoteControlType>> table {
        { 0, { RCT_Switch, RCT_Led } },
        { 1, { RCT_Fader, RCT_Digital, RCT_List, RCT_Meter, RCT_Display } },
        { 2, { RCT_Edit, RCT_Text } },
    };
    return table.value(propertyType).contains(type);
}
} // namespace

bool controlFunctionInfo(const RemoteDriver::CRemoteDriver *driver, RemoteControlType type,
                         const QString &function, RemoteDriver::CControlFunctionInfo &info)
{
    RemoteDriver::CControlFunctionInfo fresh;
    if (!driver->driverCache()->controlFunctionInfo(type, function, fresh))
        return false;
    info = fresh;
    return true;
}

bool listControlTypesForFunction(const RemoteDriver::CRemoteDriver *driver,
                                 const QString &function, QList<RemoteControlType> &types)
{
    return driver->driverCache()->listControlTypesForFunction(function, types) > 0;
}

void listPropertiesForControls(const RemoteDriver::CRemoteDriver *driver, RemoteControlType type,
                               QStringList &list, const CDeviceGuid &guid, SpeakerId speaker,
                               int channel, const UnderLock &underLock)
{
    const CDeviceGuid driverGuid = driver->determineDriverGuid(guid);
    list.clear();
    if (driverGuid.isNull())
        return;
    const QStringList names = driver->driverCache()->listPropertiesForControls(type);
    QMultiHash<QString, QString> labels;
    for (int i = names.size() - 1; i >= 0; --i) {
        const QString &name = names.at(i);
        underLock([&] {
            if (!driver->objectSupported(driverGuid, speaker, name))
                return;
            // A property the driver cannot describe (its label, type and range would be
            // empty) is no choice for an item.
            RemoteDriver::CDeviceProperty property;
            property.setDeviceChannel(-1);
            property.setPropertyName(name, QString());
            if (!driver->devicePropertyInfo(driverGuid, property, speaker))
                return;
            const int noted = property.deviceChannel();
            property.setDeviceChannel(channel);
            if (!driver->devicePropertyInfo(driverGuid, property, speaker))
                return;
            property.setDeviceChannel(noted < 1 ? 0 : channel);
            const QString subName = property.subName();
            if (subName == kSeparator)
                return;
            const QString label = subName.isEmpty() ? property.displayName() : subName;
            if (labels.contains(name) && !labels.contains(name, label))
                return;
            if (name == kFilter2 && !filter2Accepted(property.propertyType(), type))
                return;
            labels.insert(name, label);
            list.append(name);
        });
    }
}

} // namespace quorvel::RemLib::ControlLists
