// The OCA module's property values and definitions.
#include "OcaLib/COcaRemote.h"

#include "COcaRemoteTemplates.h"

#include "CObjectDef.h"
#include "COcaDeviceProperty.h"
#include "COcaLib.h"
#include "CRemoteDriver.h"

namespace quorvel::RemLib::OcaLib {

using CoreLib::DataTypes::CDeviceGuid;
using RemoteDriver::CObjectDef;

namespace {

int lookUp(const RemoteDriver::CRemoteDriver *driver, const CDeviceGuid &guid, SpeakerId speaker,
           const QString &name, CObjectDef &def, quint32 mask)
{
    def.m_mask = RemoteDriver::ObjectDefMasks(QFlag(int(mask)));
    return driver->object(guid, speaker, name, def);
}

bool hasMembers(const RemoteDriver::CDeviceProperty &property, quint32 members)
{
    return (quint32(property.validMembers()) & members) == members;
}
} // namespace

QVariant COcaRemote::deviceProperty(const CDevicePropertyKey &key, SpeakerId speaker,
                                    quint32 *rxCount) const
{
    const DeviceUniqueId device = key.deviceId();
    return onDevice(device, QVariant(), [&](COcaDeviceList &devices) {
        const CDeviceGuid guid = devices.driverGuid(device);
        // Only the definition's object number is read: no definition is filled for it.
        quint16 objectNumber = 0;
        if (key.channelNumber() == 0) {
            if (!m_driver->objectNumber(guid, 1, key.propertyName(), objectNumber))
                return QVariant();
        } else if (speaker != 0) {
            if (!m_driver->objectNumber(guid, speaker, key.propertyName(), objectNumber))
                return QVariant();
        } else if (key.propertyName() != kSpeakerId) {
            return QVariant();
        }
        COcaObjectNumber ono;
        ono.setType(1);
        ono.setBoxNumber((objectNumber >> 8) & 0x1F);
        ono.setObjectNumber(objectNumber & 0xFF);
        ono.setChannelNumber(quint32(key.channelNumber()));
        ono.setRecordNumber(key.recordNumber());
        const QVariant value = devices.propertyValue(device, ono);
        if (rxCount != nullptr) {
            const AOcaDevice *found = devices.device(device);
            const COcaDeviceProperty *proxy = found ? found->property(ono) : nullptr;
            *rxCount = proxy != nullptr ? proxy->rxCount() : 0;
        }
        return value;
    });
}

bool COcaRemote::setDeviceProperty(const CDevicePropertyKey &key, const QVariant &value)
{
    const DeviceUniqueId device = key.deviceId();
    if (device == 0)
        return false;
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    COcaObjectNumber ono;
    const CMonitorPropertyData data = monitorData(key, true);
    if (!resolveOno(lib, data, device, ono))
        return false;
    // Only a speaker id's write asks what the property held: its change is announced.
    if (data.propertyName() != kSpeakerId)
        return lib->deviceList().setPropertyValue(device, ono, value);
    const QVariant cached = lib->deviceList().propertyValue(device, ono);
    const AOcaDevice *found = lib->deviceList().device(device);
    const COcaDeviceProperty *proxy = found ? found->property(ono) : nullptr;
    const quint32 received = proxy != nullptr ? proxy->rxCount() : 0;
    const bool changed = !cached.isValid() || cached != value || received == 0;
    if (!changed)
        return lib->deviceList().setPropertyValue(device, ono, value);
    const int channel = key.channelNumber();
    const quint16 newSpeaker = quint16(value.toInt());
    const quint16 oldSpeaker = quint16(cached.toInt());
    lock.unlock();
    emit deviceSpeakerChanging(device, channel, newSpeaker, oldSpeaker);
    lock.relock();
    lib = lock.lib();
    const bool sent = lib != nullptr && lib->deviceList().setPropertyValue(device, ono, value);
    lock.unlock();
    emit deviceSpeakerChanged(device, channel, newSpeaker, oldSpeaker);
    return sent;
}

bool COcaRemote::forceDevicePropertyChanged(const CDeviceProperty &property)
{
    if (!hasMembers(property, 0x1B0) || property.deviceId() == 0)
        return false;
    const DeviceUniqueId device = property.deviceId();
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    COcaObjectNumber ono;
    if (!resolveOno(lib, monitorData(property, true), device, ono))
        return false;
    lib->deviceList().forceValueChanged(device, ono);
    return lib->deviceList().requestValue(device, ono);
}

bool COcaRemote::containsDeviceProperty(const CDevicePropertyKey &key) const
{
    if (!key.isValid() || key.deviceId() == 0)
        return false;
    COcaLibLock lock;
    COcaObjectNumber ono;
    return resolveOno(lock.lib(), monitorData(key, true), key.deviceId(), ono)
        && lock.lib()->deviceList().containsProperty(key.deviceId(), ono);
}

bool COcaRemote::isDevicePropertySupported(const CDeviceGuid &guid, SpeakerId speaker,
                                           const QString &name) const
{
    const CDeviceGuid driverGuid = m_driver->determineDriverGuid(guid);
    if (driverGuid.isNull())
        return false;
    COcaLibLock lock;
    return m_driver->objectSupported(driverGuid, speaker, name);
}

bool COcaRemote::isDevicePropertySupported(DeviceUniqueId device, SpeakerId speaker,
                                           const QString &name) const
{
    return onDevice(device, false, [&](COcaDeviceList &devices) {
        const CDeviceGuid guid = devices.driverGuid(device);
        return !guid.isNull() && m_driver->objectSupported(guid, speaker, name);
    });
}

bool COcaRemote::devicePropertyEx(DeviceUniqueId device, const QString &propertyName, int &a,
                                  int &number, QString &unit) const
{
    return onDevice(device, false, [&](COcaDeviceList &devices) {
        const SpeakerId speaker = devices.speakerId(device, 1);
        CObjectDef def;
        if (lookUp(m_driver, devices.driverGuid(device), speaker == 0 ? 1 : speaker,
                   propertyName, def, 0x182)
            != 0)
            return false;
        a = def.m_flags;
        number = def.m_objectNumber;
        unit = CObjectDef::unit(def.m_format);
        return true;
    });
}

bool COcaRemote::channelObject(DeviceUniqueId device, int channel, const QString &name,
                               CObjectDef &def) const
{
    return onDevice(device, false, [&](COcaDeviceList &devices) {
        const CDeviceGuid guid = devices.driverGuid(device);
        if (guid.isNull())
            return false;
        const SpeakerId speaker = devices.speakerId(device, channel);
        return m_driver->object(guid, speaker == 0 ? 1 : speaker, name, def) == 0;
    });
}

bool COcaRemote::objectDef(const CDeviceProperty &property, CObjectDef &def) const
{
    if (!hasMembers(property, 0xB0))
        return false;
    const DeviceUniqueId device = property.deviceId();
    return onDevice(device, false, [&](COcaDeviceList &devices) {
        const CDeviceGuid guid = devices.driverGuid(device);
        if ((quint32(guid) >> 24) != 0xA7)
            return false;
        const SpeakerId speaker = devices.speakerId(device, property.deviceChannel());
        return m_driver->object(guid, speaker == 0 ? 1 : speaker, property.uniquePropertyName(),
                                def)
            == 0;
    });
}

bool COcaRemote::devicePropertyRange(const CDeviceProperty &property, QVariant &min,
                                     QVariant &max, QVariant &step)
{
    CObjectDef def;
    def.m_mask = RemoteDriver::ObjectDefMasks(QFlag(0x70));
    if (!objectDef(property, def))
        return false;
    min = def.m_minValue;
    max = def.m_maxValue;
    step = def.m_step;
    return true;
}

bool COcaRemote::iDeviceProperty(const QString &modelName, SpeakerId speaker, const QString &name,
                                 CObjectDef &def) const
{
    const CDeviceGuid guid = m_driver->latestGuidOnDeviceType(modelName);
    return !guid.isNull() && m_driver->object(guid, speaker, name, def) == 0;
}

bool COcaRemote::iDeviceProperty(DeviceUniqueId device, int channel, const QString &name,
                                 CObjectDef &def, OcaIfcHandle *handle) const
{
    if (device == 0)
        return false;
    COcaLibLock lock;
    if (handle != nullptr && lock.lib() != nullptr)
        *handle = lock.lib()->deviceList().address(device).ifcHandle();
    return channelObject(device, channel, name, def);
}

bool COcaRemote::iDeviceProperty(const CRemId &remId, int channel, const QString &name,
                                 CObjectDef &def, OcaIfcHandle *handle) const
{
    const OcaIfcHandle known = m_remIdInterfaceHandles.value(remId.id(), OcaIfcHandle(0));
    if (known == 0)
        return false;
    if (handle != nullptr)
        *handle = known;
    const DeviceUniqueId device = idOfRemId(remId.id());
    return device != 0 && channelObject(device, channel, name, def);
}

} // namespace quorvel::RemLib::OcaLib
