// The device-property road: writes of a property by key and by table cell, and the road back
// from the devices, on which a reported value reaches the project's record and the managers.
#include "Controller/AController.h"

#include "CDeviceProperty.h"
#include "Controller/P7742Globals.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "DataModel/project.h"
#include "dataTypes/CDeviceChannelKey.h"
#include "dataTypes/CDeviceKey.h"
#include "dataTypes/CDevicePropertyKey.h"

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDeviceChannelKey;
using quorvel::CoreLib::DataTypes::CDeviceKey;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {

// The project-held properties that the device and channel tables show.
const QString kDeviceName = QStringLiteral("Settings_DeviceName");
const QString kOutputMode = QStringLiteral("Settings_OutputMode");
const QString kChannelName = QStringLiteral("Config_ChannelName");
const QString kSpeakerId = QStringLiteral("Config_SpeakerId");

} // namespace

bool AController::setProperty(const CDevicePropertyKey &key, const QVariant &value)
{
    // Only the device object of the amplifier's model may store a value (it simulates the
    // dependent values offline) and send it. Device objects come with the device manager;
    // until then no device has one and nothing is written.
    Q_UNUSED(key)
    Q_UNUSED(value)
    return false;
}

bool AController::setProperty(const QVariant &value, DataGroup group, int column, const QString &uniqueId)
{
    if (group != DG_AmplifierProperty || !checkUserWriteAccess(QVariant()))
        return false;
    CDevicePropertyKey key(uniqueId);
    switch (column) {
    case 1:
        key.setChannelNumber(value.toInt());
        break;
    case 2:
        key.setRecordNumber(quint16(value.toUInt()));
        break;
    default: // the name and the value leave the key as it is
        break;
    }
    return setProperty(key, value);
}

bool AController::setValue(const QVariant &value, DataGroup group, int column, const QString &uniqueId)
{
    if (currentProject() == nullptr)
        return false;
    if (uniqueId.isEmpty()) {
        qWarning("No unique id in %s, %d", __FILE__, __LINE__);
        return false;
    }
    if (!checkUserWriteAccess(QVariant()))
        return false;
    if (group == DG_DeviceChannel) {
        const CDeviceChannelKey channel(uniqueId);
        if (!channel.isValid())
            return false;
        switch (column) {
        case 2: // the device's name, shown on each of its channels
            return setProperty(CDevicePropertyKey(channel.deviceId(), 0, kDeviceName), value);
        case 5: {
            CDeviceChannelRecord record(CDeviceChannelRecord::M_Flags);
            record.setDeviceChannelId(channel);
            if (!getRecord(&record))
                return false;
            if (!record.isCustomChannelNameSupported()) {
                qWarning("AController::setValue: setting user channel not support by the device: %d",
                         int(channel.deviceId()));
                return false;
            }
            return setProperty(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), kChannelName), value);
        }
        case 7:
            return setProperty(CDevicePropertyKey(channel.deviceId(), channel.channelNumber(), kSpeakerId), value);
        default:
            return false;
        }
    }
    if (group == DG_Device) {
        const CDeviceKey device(uniqueId);
        if (!device.isValid())
            return false;
        if (column == 2)
            return setProperty(CDevicePropertyKey(device.deviceId(), 0, kDeviceName), value);
        if (column == 4)
            return setProperty(CDevicePropertyKey(device.deviceId(), 0, kOutputMode), value);
    }
    return false;
}

void AController::processDevicePropertyChanged(const CDeviceProperty &property)
{
    // The snapshot manager hears every change first, once it exists.
    CProject *project = currentProject();
    const bool hasValue = property.validMembers().testFlag(quorvel::RemLib::RemoteDriver::ValidValue);
    // Without a device manager there is no project device to compare with: a reported
    // value is taken as it comes.
    const bool accepted = appOnlineMode != AOOM_Online || manager(MS_Device) == nullptr;
    if (project && hasValue && accepted) {
        const QString id = property.key().toString();
        CDevicePropertyRecord stored(CDevicePropertyRecord::M_Value);
        stored.setKey(property.key());
        if (getRecord(&stored) && stored.value() != property.value()) {
            CDevicePropertyRecord change;
            change.setKey(property.key());
            change.setValue(property.value());
            setRecord(id, &change);
        }
    }
    // The device, remote and source managers and a running check follow once they exist.
}

} // namespace P7742::Controller
