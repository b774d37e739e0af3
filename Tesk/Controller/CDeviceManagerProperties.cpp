// The project-held device properties: their initial values from the device and channel
// records, the acceptance of reported values while online, default values and the devices
// with a connection problem.
#include "Controller/DevicePropertyNames.h"
#include "Controller/CDeviceManager.h"

#include "CDefaultValueParam.h"
#include "CDeviceProperty.h"
#include "Controller/ADevice.h"
#include "Controller/ARemoteItemHooks.h"
#include "Controller/CController.h"
#include "DataModel/device.h"
#include "DataModel/deviceChannel.h"
#include "DataModel/deviceProperty.h"
#include "dataTypes/CGroupPropertyKey.h"

namespace P7742::Controller {

using namespace P7742::DataModel;
using quorvel::CoreLib::DataTypes::CDevicePropertyKey;
using quorvel::CoreLib::DataTypes::CGroupPropertyKey;
using quorvel::CoreLib::DataTypes::CKey;
using quorvel::CoreLib::DataTypes::KeyType;
using quorvel::RemLib::RemoteDriver::CDeviceProperty;

namespace {


// The project-held names apart from the input mode, whose name depends on the model.
bool isProjectHeld(const QString &name)
{
    return name == kOutputMode || name == kDeviceName || name == kSpeakerId || name == kChannelName;
}

bool isNumeric(const QVariant &value)
{
    switch (int(value.type())) {
    case QVariant::Bool:
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QVariant::Double:
    case QVariant::Char:
        return true;
    default:
        return false;
    }
}

} // namespace

QString CDeviceManager::inputModeProperty(DeviceUniqueId deviceId) const
{
    const ADevice *device = deviceAt(deviceId);
    return device ? device->inputModeProperty() : kInputModes;
}

bool CDeviceManager::isInputModeProperty(DeviceUniqueId deviceId, const QString &name) const
{
    const ADevice *device = deviceAt(deviceId);
    return device ? device->isInputModeProperty(name) : name == kInputModes;
}

QVariant CDeviceManager::projectHeldValue(DeviceUniqueId deviceId, int channel, const QString &name) const
{
    const bool inputMode = isInputModeProperty(deviceId, name);
    if (name == kOutputMode || name == kDeviceName || inputMode) {
        CDeviceRecord held(name == kOutputMode ? CDeviceRecord::M_OutputMode
                           : name == kDeviceName ? CDeviceRecord::M_Name
                                                 : CDeviceRecord::M_InputMode);
        held.setUniqueId(deviceId);
        if (!controller()->getRecord(&held))
            return QVariant();
        if (name == kOutputMode)
            return int(held.outputMode());
        return name == kDeviceName ? QVariant(held.name()) : QVariant(int(held.inputMode2()));
    }
    if (name == kSpeakerId || name == kChannelName) {
        CDeviceChannelRecord held(name == kSpeakerId ? CDeviceChannelRecord::M_SpeakerSetup
                                                     : CDeviceChannelRecord::M_ChannelName);
        held.setDeviceChannelId(CDeviceChannelKey(deviceId, channel));
        if (!controller()->getRecord(&held))
            return QVariant();
        return name == kSpeakerId ? QVariant(uint(held.speakerSetupId())) : QVariant(held.channelName());
    }
    return QVariant();
}

bool CDeviceManager::isInProject(DeviceUniqueId deviceId) const
{
    CDeviceRecord device(CDeviceRecord::M_Flags);
    device.setUniqueId(deviceId);
    return controller()->getRecord(&device) && device.isInProject();
}

void CDeviceManager::devicePropertyInit(CDevicePropertyRecord &record) const
{
    devicePropertyInit(record, isInProject(record.deviceId()));
}

void CDeviceManager::devicePropertyInit(CDevicePropertyRecord &record, bool inProject) const
{
    if (!inProject)
        return;
    const quint16 deviceId = record.deviceId();
    const QVariant held = projectHeldValue(deviceId, record.channelNumber(), record.propertyName());
    if (held.isValid())
        record.setValue(held);
    if (ADevice *object = deviceAt(deviceId))
        object->devicePropertyInit(record);
}

bool CDeviceManager::devicePropertyMatching(const CDeviceProperty &property) const
{
    const quint16 deviceId = property.deviceId();
    CDeviceRecord device(CDeviceRecord::M_Status | CDeviceRecord::M_Flags);
    device.setUniqueId(deviceId);
    if (!controller()->getRecord(&device))
        return false;
    if (!device.isInProject())
        return true;
    const QString name = property.uniquePropertyName();
    if (!isProjectHeld(name) && !isInputModeProperty(deviceId, name))
        return true;
    if (name == kChannelName) {
        // The later channels of a multi-way group take their name from the first.
        CDeviceChannelRecord channel(CDeviceChannelRecord::M_Flags);
        channel.setDeviceChannelId(CDeviceChannelKey(deviceId, property.deviceChannel()));
        if (controller()->getRecord(&channel) && channel.isMultiWay() && !channel.isFirstChMultiWay())
            return false;
    }
    // The value a device went back to after refusing a write is what it holds: the project
    // takes it, also before the device's init is done (the refused write may be the init's).
    // Answered with an init instead, the refused value would be written again, refused again,
    // without end.
    if (!m_refusalValuesDue.isEmpty() && m_refusalValuesDue.remove(property.key().toString()))
        return true;
    if (device.isConnected() && !device.isInitialized())
        return false;
    const QVariant held = projectHeldValue(deviceId, property.deviceChannel(), name);
    const bool text = name == kDeviceName || name == kChannelName;
    const bool matches = !held.isValid()
        || (text ? property.value().toString() == held.toString() : property.value().toInt() == held.toInt());
    if (matches)
        return true;
    auto *self = const_cast<CDeviceManager *>(this);
    self->resetDeviceInitFlag(deviceId);
    emit self->postDeviceInitRequest(deviceId);
    return false;
}

bool CDeviceManager::isProjectHeldProperty(DeviceUniqueId deviceId, const QString &name) const
{
    return isProjectHeld(name) || isInputModeProperty(deviceId, name);
}

void CDeviceManager::writeRefused(const CDevicePropertyKey &key)
{
    const quint16 deviceId = key.deviceId();
    if (!isProjectHeldProperty(deviceId, key.propertyName()) || !isInProject(deviceId))
        return;
    const QString text = key.toString();
    m_refusedWrites[deviceId].insert(text);
    m_refusalValuesDue.insert(text);
}

QString CDeviceManager::reportedValueKey(int channel, const QString &name) const
{
    // Either input-mode name stands for the other: a two-channel model reports both.
    const bool inputMode = name == kInputModes || name == kInputMode;
    if (!inputMode && !isProjectHeld(name))
        return QString();
    return QStringLiteral("%1/%2").arg(channel).arg(inputMode ? kInputModes : name);
}

void CDeviceManager::noteReportedValue(const CDeviceProperty &property)
{
    const QString key = reportedValueKey(property.deviceChannel(), property.uniquePropertyName());
    if (!key.isEmpty())
        m_reportedValues[property.deviceId()].insert(key, property.value());
}

QVariant CDeviceManager::lastReportedValue(const CDevicePropertyKey &key) const
{
    const QString held = reportedValueKey(key.channelNumber(), key.propertyName());
    if (held.isEmpty())
        return QVariant();
    const auto device = m_reportedValues.constFind(key.deviceId());
    return device == m_reportedValues.cend() ? QVariant() : device->value(held);
}

void CDeviceManager::refusedValueTaken(const CDevicePropertyKey &key)
{
    if (!m_refusalValuesDue.isEmpty())
        m_refusalValuesDue.remove(key.toString());
}

bool CDeviceManager::devicePropertyDefaultValue(const CKey &key, QVariant &value) const
{
    if (!key.isValid())
        return false;
    if (key.type() == KeyType::DeviceProperty) {
        const CDevicePropertyKey propertyKey(key);
        if (ADevice *device = deviceAt(propertyKey.deviceId())) {
            const quorvel::RemLib::CDefaultValueParam param(propertyKey);
            value = device->defaultDevicePropertyValue(&param);
        }
        return value.isValid();
    }
    if (key.type() != KeyType::GroupProperty)
        return false;
    const auto *remote = dynamic_cast<const ARemoteItemHooks *>(controller()->slotObject(MS_Remote));
    if (remote == nullptr)
        return false;
    bool found = false;
    for (const CDevicePropertyKey &member : remote->propertyKeysOfGroupProperty(key)) {
        QVariant memberDefault;
        if (!member.isValid() || !devicePropertyDefaultValue(member, memberDefault))
            continue;
        if (!found) {
            value = memberDefault;
            found = true;
            if (value.type() == QVariant::String || value.type() == QVariant::ByteArray)
                break;
            continue;
        }
        if (isNumeric(value))
            value = qMin(value.toDouble(), memberDefault.toDouble());
    }
    return found;
}

bool CDeviceManager::devicePropertyDefaultValue(int targetType, const QString &functionKey,
                                                QVariant &defaultValue) const
{
    if (targetType == 2) {
        const CDevicePropertyKey key(functionKey);
        return key.isValid() && devicePropertyDefaultValue(key, defaultValue);
    }
    if (targetType == 0) {
        const CGroupPropertyKey key(CKey(KeyType::GroupProperty, functionKey));
        return key.isValid() && devicePropertyDefaultValue(key, defaultValue);
    }
    return false;
}

bool CDeviceManager::containsDeviceWithConnectionProblem(QList<quint16> &deviceIds, QStringList *addresses,
                                                         bool addressOnly) const
{
    QList<quint16> result;
    bool seen = false;
    for (const quint16 deviceId : qAsConst(deviceIds)) {
        CDeviceRecord record(CDeviceRecord::M_Status);
        record.setUniqueId(deviceId);
        if (!controller()->getRecord(&record) || !record.isFound() || record.isConnected())
            continue;
        if (addresses == nullptr)
            return true;
        seen = true;
        ADevice *device = deviceAt(deviceId);
        CDeviceInfo info;
        if (device == nullptr || !device->deviceInfo(deviceId, info))
            continue;
        result.append(deviceId);
        const QString address = info.address;
        addresses->append(addressOnly ? address.section(QLatin1Char(':'), 0, 0) : address);
    }
    if (!seen)
        return false;
    deviceIds = result;
    return true;
}

void CDeviceManager::devicePropertyChanged(const CDeviceProperty &property) const
{
    Q_UNUSED(property)
}

} // namespace P7742::Controller
