// The library instance: notification routing by session and the monitoring form of values.
#include "COcaLib.h"

#include "COcaDeviceProperty.h"
#include "COcaDriver.h"
#include "CRecursiveMutex.h"
#include "qvOcaMultiValueProperty.h"

#include "CObjectDef.h"
#include "CObjectNumber.h"
#include "CRemoteDriver.h"
#include "OcaStatus.h"

namespace quorvel::RemLib::OcaLib {

namespace {

const char *const DeviceNameProperty = "Settings_DeviceName";

// Filter property id of the handler to the driver object of the band value.
constexpr unsigned int FilterObjects[] = { 0x703, 0x704, 0x702, 0x709, 0x700,
                                           0x706, 0x701, 0x707, 0x705, 0x708 };

} // namespace

void COcaLib::routeValue(OcaLibSessionId sessionId, quint32 ono, const QVariant &value)
{
    if (sessionId == 0) {
        return;
    }
    COcaLibLock lock;
    const DeviceUniqueId id = m_deviceList.deviceId(sessionId);
    AOcaDevice *device = id != 0 ? m_deviceList.device(id) : nullptr;
    if (device != nullptr && device->sessionId() == sessionId) {
        // A device sending notifications sends no keep-alive: they tell it answers.
        m_dropWatch.sessionHeard(sessionId, m_dropClock.elapsed());
        device->onPropertyValueChanged(ono, value);
    }
}

void COcaLib::onDeviceDelayValueChanged(OcaLibSessionId sessionId, quint32 ono, double value)
{
    routeValue(sessionId, ono, QVariant(value));
}

void COcaLib::onDeviceSwitchValueChanged(OcaLibSessionId sessionId, quint32 ono, double value)
{
    routeValue(sessionId, ono, QVariant(value));
}

void COcaLib::onDeviceGainValueChanged(OcaLibSessionId sessionId, quint32 ono, double value)
{
    routeValue(sessionId, ono, QVariant(value));
}

void COcaLib::onDeviceStringValueChanged(OcaLibSessionId sessionId, quint32 ono,
                                         const QString &value)
{
    routeValue(sessionId, ono, QVariant(value));
}

void COcaLib::onDeviceMuteValueChanged(OcaLibSessionId sessionId, quint32 ono, double value)
{
    routeValue(sessionId, ono, QVariant(value));
}

void COcaLib::onDeviceInt32ActuatorValueChanged(OcaLibSessionId sessionId, quint32 ono,
                                                qint32 value)
{
    routeValue(sessionId, ono, QVariant(int(value)));
}

void COcaLib::onDeviceUint32ActuatorValueChanged(OcaLibSessionId sessionId, quint32 ono,
                                                 quint32 value)
{
    routeValue(sessionId, ono, QVariant(uint(value)));
}

void COcaLib::onDeviceFloat32ActuatorValueChanged(OcaLibSessionId sessionId, quint32 ono,
                                                  double value)
{
    routeValue(sessionId, ono, QVariant(value));
}

void COcaLib::onDeviceWinkModeValueChanged(OcaLibSessionId sessionId, quint32 ono, quint16 value)
{
    routeValue(sessionId, ono, QVariant(int(value)));
}

void COcaLib::onDeviceBooleanSensorValueChanged(OcaLibSessionId sessionId, quint32 ono,
                                                double value)
{
    routeValue(sessionId, ono, QVariant(value));
}

void COcaLib::onDeviceTemperatureSensorValueChanged(OcaLibSessionId sessionId, quint32 ono,
                                                    double value)
{
    routeValue(sessionId, ono, QVariant(value));
}

void COcaLib::onDeviceAudioLevelSensorValueChanged(OcaLibSessionId sessionId, quint32 ono,
                                                   double value)
{
    routeValue(sessionId, ono, QVariant(value));
}

void COcaLib::onDeviceInt32SensorValueChanged(OcaLibSessionId sessionId, quint32 ono, qint32 value)
{
    routeValue(sessionId, ono, QVariant(int(value)));
}

void COcaLib::onDeviceFloat32SensorValueChanged(OcaLibSessionId sessionId, quint32 ono,
                                                double value)
{
    routeValue(sessionId, ono, QVariant(value));
}

QString COcaLib::statusName(int status)
{
    const char *name = status >= 0 ? OcaEnumTraits<OcaStatus>::Name(unsigned(status)) : nullptr;
    return name != nullptr ? QString::fromLatin1(name) : QStringLiteral("status %1").arg(status);
}

quint32 COcaLib::filterObjectNumber(quint32 ono, int propertyId)
{
    COcaObjectNumber objectNumber(ono);
    if (propertyId >= 1 && propertyId <= int(std::size(FilterObjects))) {
        objectNumber.setObjectNumber(FilterObjects[propertyId - 1]);
    }
    return objectNumber.value();
}

void COcaLib::onFilterLxValueChanged(OcaLibSessionId sessionId, quint32 ono, int propertyId,
                                     QVariant value)
{
    routeValue(sessionId, filterObjectNumber(ono, propertyId), value);
}

void COcaLib::onDeviceNameChanged(OcaLibSessionId sessionId, QString name)
{
    if (sessionId == 0) {
        return;
    }
    COcaLibLock lock;
    // Only a session with a device-manager subscription; the number was found on the main
    // thread, so no database is asked here.
    if (Proxy::COcaDeviceManagerProperty::m_subscribeCounter.value(sessionId) == 0) {
        return;
    }
    const DeviceUniqueId id = m_deviceList.deviceId(sessionId);
    const auto found = m_deviceNameOno.constFind(id);
    if (id == 0 || found == m_deviceNameOno.constEnd()) {
        return;
    }
    routeValue(sessionId, found.value(), QVariant(name));
}

void COcaLib::noteDeviceNameOno(DeviceUniqueId deviceId)
{
    CMonitorPropertyData data;
    data.setPropertyName(QString::fromLatin1(DeviceNameProperty));
    COcaObjectNumber ono;
    COcaLibLock lock;
    if (monitorData2Ono(data, deviceId, ono)) {
        m_deviceNameOno.insert(deviceId, ono.value());
    } else {
        m_deviceNameOno.remove(deviceId);
    }
}

void COcaLib::onDeviceValueChanged(DeviceUniqueId deviceId, uint ono, QVariant value)
{
    CMonitorPropertyData data;
    if (monitorDataOf(deviceId, ono, data)) {
        emit deviceValueChanged(deviceId, data, ono, value);
    }
}

void COcaLib::onDeviceValueWriteFailed(DeviceUniqueId deviceId, uint ono, int status)
{
    CMonitorPropertyData data;
    if (monitorDataOf(deviceId, ono, data)) {
        emit deviceValueWriteFailed(deviceId, data, ono, status);
    }
}

bool COcaLib::monitorDataOf(DeviceUniqueId deviceId, uint ono, CMonitorPropertyData &data)
{
    const COcaObjectNumber objectNumber(ono);
    data.setChannelNumber(int(objectNumber.channelNumber()));
    data.setRecordNumber(int(objectNumber.recordNumber()));
    data.setMonitoring(true);
    {
        COcaLibLock lock;
        const CoreLib::DataTypes::CDeviceGuid guid = m_deviceList.driverGuid(deviceId);
        if (quint32(guid) == 0) {
            return false;
        }
        RemoteDriver::CRemoteDriver *remote = m_driver->driver();
        if (remote != nullptr) {
            data.setPropertyName(
                remote->objectName(guid, quint16(objectNumber.driverObjectNumber())));
        }
        AOcaDevice *device = m_deviceList.device(deviceId);
        COcaDeviceProperty *property = device != nullptr ? device->property(ono) : nullptr;
        data.setPropertyFlags(property != nullptr ? property->propertyFlags() : OcaPropertyFlags());
    }
    return true;
}

bool COcaLib::monitorData2Ono(const CMonitorPropertyData &data, DeviceUniqueId deviceId,
                              COcaObjectNumber &ono)
{
    const CoreLib::DataTypes::CDeviceGuid guid = m_deviceList.driverGuid(deviceId);
    RemoteDriver::CRemoteDriver *remote = m_driver->driver();
    if (remote == nullptr) {
        return false;
    }
    // The number read in place: no definition is filled for it.
    quint16 number = 0;
    if (!remote->objectNumber(guid, 1, data.propertyName(), number)) {
        return false;
    }
    const RemoteDriver::CObjectNumber split(number);
    ono.setType(1);
    ono.setBoxNumber(quint8(split.value() >> 8) & 0x1F);
    ono.setObjectNumber(split.objectByte());
    ono.setChannelNumber(unsigned(data.channelNumber()));
    ono.setRecordNumber(unsigned(data.recordNumber()));
    return true;
}

} // namespace quorvel::RemLib::OcaLib
