// The CAN module's property values: object lookup, reading, writing, ranges, support and
// the layer's received values with the loudspeaker bookkeeping that rides on them.
#include "CanLib/CCanRemote.h"

#include "CCanRemoteTemplates.h"

#include "CCanLib.h"
#include "CObjectDef.h"
#include "CRemoteDriver.h"
#include "Speaker/CSpeaker.h"

namespace quorvel::RemLib::CanLib {

using namespace CanDevice;
using CoreLib::DataTypes::CDeviceGuid;
using CoreLib::DataTypes::CRemId;
using Object::CObjectAddress;
using RemoteDriver::CObjectDef;

namespace {
const QString kSpeakerIdName = QStringLiteral("Config_SpeakerId");
const QString kOutputModeName = QStringLiteral("Settings_OutputMode");
constexpr quint16 kSpeakerIdObject = 532;
constexpr quint32 kReceivedFlags = 0x10000;

// Object number with the channel in bits 13 to 15.
quint16 numberWithChannel(quint16 number, int channel)
{
    return quint16((number & 0x1FFF) | ((channel & 0x7) << 13));
}

int channelOfKey(quint64 key)
{
    return int((key >> 13) & 0x7);
}

int driverObject(const RemoteDriver::CRemoteDriver *driver, const CDeviceGuid &guid,
                 quint16 speaker, const QString &name, CObjectDef &def)
{
    def.m_mask = RemoteDriver::ObjectDefAll;
    return driver->object(guid, speaker, name, def);
}

// The speaker id of a device key and channel in the layer's speaker list; 0 when none.
quint16 speakerOf(const CCanLib *lib, quint32 deviceKey, int channel)
{
    const Speaker::CSpeaker *speaker =
        lib->speakerList().at(Speaker::CSpeakerAddress(deviceKey, RemoteDriver::DeviceChannel(channel)));
    return speaker ? speaker->m_speakerId : 0;
}

// The channel's entry of the speaker list takes the speaker id; made when the channel has none.
void storeSpeaker(CCanLib *lib, const Speaker::CSpeakerAddress &address, SpeakerId speaker)
{
    if (Speaker::CSpeaker *entry = lib->speakerList().at(address))
        entry->m_speakerId = speaker;
    else
        lib->speakerList().append(Speaker::CSpeaker(address, speaker, QString()));
}
} // namespace

int CCanRemote::iIsObjectFunction(DeviceUniqueId device, const QString &name,
                                  CObjectAddress &address, SpeakerId speaker, int channel,
                                  int record) const
{
    if (device == 0)
        return -2;
    CCanLib::CLocker lock(m_canLib);
    return objectAddress(objectsOf(device), name, address, speaker, channel, record);
}

CCanRemote::CObjectsOf CCanRemote::objectsOf(DeviceUniqueId device) const
{
    CObjectsOf objects;
    objects.device = device;
    objects.guid = m_canLib->deviceList().driverGuid(device);
    if (!objects.guid.isNull())
        objects.addressKey = m_canLib->deviceList().addressKey(device);
    return objects;
}

int CCanRemote::objectAddress(const CObjectsOf &objects, const QString &name,
                              CObjectAddress &address, SpeakerId speaker, int channel,
                              int record) const
{
    if (objects.device == 0)
        return -2;
    // A device without driver GUID has no objects.
    if (objects.guid.isNull())
        return 1;
    // Only the members an address needs are copied from the definition.
    CObjectDef def;
    def.m_mask = RemoteDriver::ObjectDefObjectNumber | RemoteDriver::ObjectDefMaxChannel |
        RemoteDriver::ObjectDefMaxRecord;
    if (m_driver->object(objects.guid, speaker == 0 ? 1 : speaker, name, def) != 0)
        return 1;
    if (channel < 0 || channel > def.m_maxChannel)
        return -3;
    if (record < 0 || record > def.m_maxRecord)
        return -4;
    address = CObjectAddress(objects.addressKey, numberWithChannel(def.m_objectNumber, channel),
                             quint16(record));
    return 0;
}

int CCanRemote::iIsObjectFunction(const CDeviceProperty &property, CObjectAddress &address,
                                  SpeakerId speaker) const
{
    return iIsObjectFunction(property.deviceId(), property.uniquePropertyName(), address, speaker,
                             property.deviceChannel(), property.record());
}

bool CCanRemote::iDeviceProperty(DeviceUniqueId device, int channel, const QString &name,
                                 CObjectDef &definition, SpeakerId speaker) const
{
    if (device == 0)
        return false;
    CCanLib::CLocker lock(m_canLib);
    const CDeviceGuid guid = m_canLib->deviceList().driverGuid(device);
    if (guid.isNull())
        return false;
    if (speaker == 0) {
        speaker = speakerOf(m_canLib, m_canLib->deviceList().addressKey(device), channel);
        if (speaker == 0)
            speaker = 1;
    }
    return driverObject(m_driver, guid, speaker, name, definition) == 0;
}

QVariant CCanRemote::deviceProperty(const CDevicePropertyKey &key, SpeakerId speaker,
                                    quint32 *rxCount) const
{
    if (!key.isValid())
        return QVariant();
    CCanLib::CLocker lock(m_canLib);
    const DeviceUniqueId device = key.deviceId();
    const CDeviceGuid guid = m_canLib->deviceList().driverGuid(device);
    const int channel = key.channelNumber();
    // Only the definition's object number is read: no definition is filled for it.
    quint16 objectNumber = 0;
    if (!m_driver->objectNumber(guid, channel > 0 ? speaker : 1, key.propertyName(), objectNumber))
        return QVariant();
    const CObjectAddress address(m_canLib->deviceList().addressKey(device),
                                 numberWithChannel(objectNumber, channel), key.recordNumber());
    const Object::CObject *object = m_canLib->objectList().at(address.m_key);
    if (!object)
        return QVariant();
    if (rxCount)
        *rxCount = quint32(object->m_rxCount);
    return object->m_value;
}

bool CCanRemote::setDeviceProperty(const CDevicePropertyKey &key, const QVariant &value)
{
    if (!key.isValid())
        return false;
    CCanLib::CLocker lock(m_canLib);
    const DeviceUniqueId device = key.deviceId();
    const quint32 deviceKey = m_canLib->deviceList().addressKey(device);
    const CDeviceGuid guid = m_canLib->deviceList().driverGuid(device);
    const int channel = key.channelNumber();
    const QString name = key.propertyName();
    SpeakerId speaker = 1;
    if (name == kSpeakerIdName)
        speaker = SpeakerId(value.toInt());
    else if (channel > 0)
        speaker = speakerOf(m_canLib, deviceKey, channel);
    // A channel whose loudspeaker is not known yet (its speaker id not read since the device
    // was found) takes the definitions of speaker 1, as the support check and the values it
    // receives do: the driver refuses speaker 0, and the write would be lost unseen.
    if (speaker == 0)
        speaker = 1;
    // The write needs only the object's number here: the layer reads the definition it sends
    // with itself.
    quint16 objectNumber = 0;
    if (!m_driver->objectNumber(guid, speaker, name, objectNumber))
        return false;
    const CObjectAddress address(deviceKey, numberWithChannel(objectNumber, channel),
                                 key.recordNumber());
    const bool speakerObject = (objectNumber & 0x1FFF) == kSpeakerIdObject;
    if (!speakerObject)
        return m_canLib->objectSetValue(address, guid, value, Carnit::MsgReplace) == 0;
    // A speaker id's write announces its change, unless it repeats what the device reported.
    const Object::CObject *object = m_canLib->objectList().at(address.m_key);
    const bool repetition = object && object->m_value.isValid() && object->m_rxCount > 0
        && object->m_value == value;
    const SpeakerId newSpeaker = SpeakerId(value.toInt());
    SpeakerId oldSpeaker = 0;
    if (!repetition) {
        oldSpeaker = object ? SpeakerId(object->m_value.toInt()) : 0;
        lock.unlock();
        emit deviceSpeakerChanging(device, channel, newSpeaker, oldSpeaker);
        lock.relock();
    }
    const bool sent = m_canLib->objectSetValue(address, guid, value, Carnit::MsgReplace) == 0;
    if (sent) {
        const Speaker::CSpeakerAddress speakerAddress(deviceKey,
                                                      RemoteDriver::DeviceChannel(channel));
        // The channel's speaker is known from this write on: the channel's other values are
        // looked up with it at once, not only after the amplifier has reported it.
        storeSpeaker(m_canLib, speakerAddress, newSpeaker);
        if (!repetition) {
            lock.unlock();
            emit deviceSpeakerChanged(device, channel, newSpeaker, oldSpeaker);
        }
    }
    return sent;
}

bool CCanRemote::devicePropertyRange(const CDeviceProperty &property, QVariant &min,
                                     QVariant &max, QVariant &step)
{
    if (!property.key().isValid())
        return false;
    CObjectDef def;
    if (!iDeviceProperty(property.deviceId(), property.deviceChannel(),
                         property.uniquePropertyName(), def))
        return false;
    min = def.m_minValue;
    max = def.m_maxValue;
    step = def.m_step;
    return true;
}

bool CCanRemote::devicePropertyEx(DeviceUniqueId device, const QString &propertyName, int &flags,
                                  int &number, QString &unit) const
{
    if (device == 0)
        return false;
    CCanLib::CLocker lock(m_canLib);
    if (m_canLib->deviceList().addressKey(device) == 0)
        return false;
    CObjectDef def;
    if (driverObject(m_driver, m_canLib->deviceList().driverGuid(device), 1, propertyName, def)
        != 0)
        return false;
    flags = def.m_flags;
    number = def.m_objectNumber;
    unit = CObjectDef::unit(def.m_format);
    return true;
}

bool CCanRemote::containsDeviceProperty(const CDevicePropertyKey &key) const
{
    CCanLib::CLocker lock(m_canLib);
    const DeviceUniqueId device = key.deviceId();
    const SpeakerId speaker =
        speakerOf(m_canLib, m_canLib->deviceList().addressKey(device), key.channelNumber());
    CObjectAddress address;
    if (iIsObjectFunction(device, key.propertyName(), address, speaker, key.channelNumber(),
                          key.recordNumber())
        != 0)
        return false;
    return m_canLib->objectList().at(address.m_key) != nullptr;
}

bool CCanRemote::isDevicePropertySupported(const CDeviceGuid &guid, SpeakerId speaker,
                                           const QString &name) const
{
    if (m_driver->determineDriverGuid(guid).isNull())
        return false;
    return locked([&] { return m_driver->objectSupported(guid, speaker, name); });
}

bool CCanRemote::isDevicePropertySupported(DeviceUniqueId device, SpeakerId speaker,
                                           const QString &name) const
{
    CCanLib::CLocker lock(m_canLib);
    const CDeviceGuid guid = m_canLib->deviceList().driverGuid(device);
    return !guid.isNull() && m_driver->objectSupported(guid, speaker, name);
}

void CCanRemote::objectKey2DeviceProperty(quint64 key, CDeviceProperty &property) const
{
    const CObjectAddress address(key);
    const CCanDeviceAddress deviceAddress(address.deviceKey());
    const DeviceUniqueId device = idOfRemId(CRemId(deviceAddress.deviceClass(),
                                                   deviceAddress.id()).id());
    const CDeviceGuid guid = locked([&] { return m_canLib->deviceList().driverGuid(device); });
    property.setDeviceId(device);
    property.setDeviceChannel(channelOfKey(key));
    property.setRecord(address.record());
    property.setPropertyName(m_driver->objectName(guid, address.objectNumber()), QString());
}

bool CCanRemote::forceDevicePropertyChanged(const CDeviceProperty &property)
{
    const RemoteDriver::ValidMembers needed = RemoteDriver::ValidDeviceId
        | RemoteDriver::ValidUniqueName | RemoteDriver::ValidDeviceChannel
        | RemoteDriver::ValidRecord;
    if ((property.validMembers() & needed) != needed)
        return false;
    CCanLib::CLocker lock(m_canLib);
    CObjectAddress address;
    if (iIsObjectFunction(property, address, 1) != 0)
        return false;
    if (Object::CObject *object = m_canLib->objectList().at(address.m_key))
        object->m_forceReport = true;
    return true;
}

bool CCanRemote::objectProperty(quint64 key, CDeviceProperty &property) const
{
    const CObjectAddress address(key);
    const quint32 deviceKey = address.deviceKey();
    const CCanDeviceAddress deviceAddress(deviceKey);
    const int channel = channelOfKey(key);
    const SpeakerId speaker = speakerOf(m_canLib, deviceKey, channel == 0 ? 1 : channel);
    CObjectDef def;
    def.m_mask = RemoteDriver::ObjectDefAll;
    if (m_driver->object(m_canLib->deviceList().driverGuid(m_canLib->deviceList().deviceId(deviceKey)),
                         speaker == 0 ? 1 : speaker, address.objectNumber(), def)
        != 0)
        return false;
    property.setDeviceId(idOfRemId(CRemId(deviceAddress.deviceClass(), deviceAddress.id()).id()));
    property.setPropertyName(def.m_name, def.m_displayName);
    property.setDeviceChannel(channel);
    property.setRecord(address.record());
    return true;
}

void CCanRemote::onCANDeviceWriteRefused(qulonglong key, int errorCode)
{
    CDeviceProperty property;
    {
        CCanLib::CLocker lock(m_canLib);
        Object::CObject *object = m_canLib->objectList().at(key);
        if (!object || !objectProperty(key, property))
            return;
        // The cache goes back to what the device last reported; without one, its next answer
        // is reported whatever it holds.
        if (object->m_deviceValue.isValid()) {
            object->m_value = object->m_deviceValue;
            property.setValue(object->m_deviceValue);
            property.setFlags(RemoteDriver::PropertyFlags(kReceivedFlags));
        }
        object->m_forceReport = true;
    }
    emit devicePropertyWriteFailed(
        property, errorCode,
        tr("error code 0x%1 of the amplifier").arg(errorCode, 4, 16, QLatin1Char('0')));
}

void CCanRemote::onCANDevicePropertyChanged(qulonglong key)
{
    const CObjectAddress address(quint64 { key });
    const quint32 deviceKey = address.deviceKey();
    const int channel = channelOfKey(key);

    CCanLib::CLocker lock(m_canLib);
    const Object::CObject *object = m_canLib->objectList().at(address.m_key);
    CDeviceProperty property;
    if (!object || !objectProperty(key, property))
        return;
    const QVariant value = object->m_value;
    lock.unlock();
    const DeviceUniqueId device = property.deviceId();
    property.setValue(value);
    property.setFlags(RemoteDriver::PropertyFlags(kReceivedFlags));
    const QString name = property.uniquePropertyName();

    if (name == kSpeakerIdName) {
        const SpeakerId newSpeaker = SpeakerId(value.toInt());
        const Speaker::CSpeakerAddress speakerAddress(deviceKey,
                                                      RemoteDriver::DeviceChannel(channel));
        lock.relock();
        const Speaker::CSpeaker *entry = m_canLib->speakerList().at(speakerAddress);
        const bool known = entry != nullptr;
        const SpeakerId oldSpeaker = known ? entry->m_speakerId : 0;
        lock.unlock();
        if (!known || oldSpeaker != newSpeaker) {
            emit deviceSpeakerChanging(device, channel, newSpeaker, oldSpeaker);
            lock.relock();
            storeSpeaker(m_canLib, speakerAddress, newSpeaker);
            lock.unlock();
            emit deviceSpeakerChanged(device, channel, newSpeaker, oldSpeaker);
        }
        CDeviceProperty outputMode;
        outputMode.setKey(CDevicePropertyKey(device, 0, kOutputModeName, 0));
        CMonitorPropertyInfo info;
        const bool monitored = monitorDevicePropertyInfo(outputMode, info) && info.monitorCount > 0;
        if (!monitored && isDevicePropertySupported(device, 1, kOutputModeName)) {
            monitorDeviceProperty(true, outputMode);
            setDevicePropertyPolling(PM_Once, outputMode);
        }
    }
    emit devicePropertyChanged(property);
}

} // namespace quorvel::RemLib::CanLib
