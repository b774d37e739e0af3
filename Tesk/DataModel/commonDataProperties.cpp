// CCommonData: the device-property table (memory only).
#include "DataModel/commonData.h"

namespace P7742::DataModel {

namespace {
using DevicePropertyKey = CCommonData::DevicePropertyKey;

// Device not 0, channel not negative, record not 0xFFFF, a name.
bool usableKey(const DevicePropertyKey &key)
{
    return key.type() == quorvel::CoreLib::DataTypes::KeyType::DeviceProperty && key.deviceId() != 0
        && key.channelNumber() >= 0 && key.recordNumber() != 0xFFFF && !key.propertyName().isEmpty();
}

bool matches(const DevicePropertyKey &key, const DevicePropertyKey &pattern, bool prefix)
{
    if (pattern.deviceId() != 0 && pattern.deviceId() != key.deviceId())
        return false;
    if (pattern.channelNumber() != -1 && pattern.channelNumber() != key.channelNumber())
        return false;
    if (pattern.recordNumber() != 0xFFFF && pattern.recordNumber() != key.recordNumber())
        return false;
    const QString name = pattern.propertyName();
    if (name.isEmpty())
        return true;
    return prefix ? key.propertyName().startsWith(name) : key.propertyName() == name;
}
} // namespace

CDevicePropertyData *CCommonData::deviceProperty(const DevicePropertyKey &key) const
{
    const auto it = m_deviceProperties.find(key);
    return it == m_deviceProperties.end() ? nullptr : it->second.get();
}

int CCommonData::devicePropertyUseCount(const DevicePropertyKey &key) const
{
    const CDevicePropertyData *property = deviceProperty(key);
    return property ? property->m_useCount : 0;
}

bool CCommonData::devicePropertyRecord(ARecord *record) const
{
    if (!record)
        return false;
    // A property record keeps its key and its id text together: its key is taken as it is,
    // any other record's id text is parsed.
    const auto *propertyRecord = qobject_cast<const CDevicePropertyRecord *>(record);
    const DevicePropertyKey key = propertyRecord ? propertyRecord->constKey()
                                                 : DevicePropertyKey(record->uniqueId().toString());
    const CDevicePropertyData *property = usableKey(key) ? deviceProperty(key) : nullptr;
    if (!property || !property->fillRecord(record))
        return false;
    auto *flagsRecord = qobject_cast<CDeviceFlagsPropertyRecord *>(record);
    if (flagsRecord && flagsRecord->checkValidMembers(VM_Flags)) {
        if (const ADeviceData *device = findDevice(key.deviceId()))
            flagsRecord->setDeviceFlags(device->flags()); // without the device they stay
    }
    return true;
}

unsigned long long CCommonData::setDevicePropertyRecord(const QVariant &id, const ARecord *record, bool *changed)
{
    if (!id.isValid())
        return 0;
    return setDevicePropertyRecord(DevicePropertyKey(id.toString()), record, changed);
}

unsigned long long CCommonData::setDevicePropertyRecord(const DevicePropertyKey &key, const ARecord *record,
                                                        bool *changed)
{
    CDevicePropertyData *property = deviceProperty(key);
    if (!property)
        return 0;
    if (changed)
        *changed = false;
    return property->fillEntry(record);
}

bool CCommonData::addDeviceProperty(const CDevicePropertyRecord *record)
{
    if (!record || !usableKey(record->constKey()))
        return false;
    const DevicePropertyKey &key = record->constKey();
    if (CDevicePropertyData *held = deviceProperty(key)) {
        ++held->m_useCount;
        return true;
    }
    std::unique_ptr<CDevicePropertyData> property(
        CDevicePropertyData::createObject(record->propertyType(), record->unitType()));
    if (!property)
        return false;
    property->setKey(key);
    property->fillEntry(record);
    property->m_useCount = 1;
    m_deviceProperties.emplace(key, std::move(property));
    return true;
}

bool CCommonData::removeAmplifierProperty(const QString &id, bool force)
{
    const auto it = m_deviceProperties.find(DevicePropertyKey(id));
    if (it == m_deviceProperties.end() || !it->second)
        return false;
    CDevicePropertyData *property = it->second.get();
    property->m_useCount = force ? 0 : property->m_useCount - 1;
    if (property->m_useCount != 0)
        return true;
    m_deviceProperties.erase(it);
    return true;
}

int CCommonData::amplifierPropertyCount(quint16 deviceId) const
{
    if (deviceId == 0)
        return int(m_deviceProperties.size());
    int count = 0;
    for (const auto &entry : m_deviceProperties)
        count += entry.first.deviceId() == deviceId ? 1 : 0;
    return count;
}

bool CCommonData::listAmplifierPropertyIds(QStringList &ids, bool full) const
{
    return listAmplifierPropertyIds(0, ids, full);
}

bool CCommonData::listAmplifierPropertyIds(quint16 deviceId, QStringList &ids, bool full) const
{
    bool appended = false;
    for (const auto &entry : m_deviceProperties) {
        if (deviceId != 0 && entry.first.deviceId() != deviceId)
            continue;
        ids.append(full ? entry.first.toString() : entry.first.toChannelPropertyString());
        appended = true;
    }
    return appended;
}

bool CCommonData::listAmplifierPropertyIds(const DevicePropertyKey &pattern, QList<DevicePropertyKey> &keys,
                                           bool prefix) const
{
    for (const auto &entry : m_deviceProperties) {
        if (matches(entry.first, pattern, prefix))
            keys.append(entry.first);
    }
    return true;
}

bool CCommonData::listAmplifierPropertyIds(QList<Key> &keys) const
{
    for (const auto &entry : m_deviceProperties)
        keys.append(entry.first);
    return true;
}

} // namespace P7742::DataModel
