// CCommonData: the device-property table (memory only).
#include "DataModel/commonData.h"

namespace P7742::DataModel {

namespace {
using DevicePropertyKey = CCommonData::DevicePropertyKey;

// Device not 0, channel not negative, record not 0xFFFF, a name.
bool usableKey(const DevicePropertyKey &key)
{
    return key.type() == quorvel::CoreLib::DataTypes::KeyType::DeviceProperty && key.deviceId() != 0
        && key.channelNumber() >= 0 && key.recordNumber() != 0xFFFF && key.propertyNameLatin1().size() != 0;
}

bool matches(const DevicePropertyKey &key, const DevicePropertyKey &pattern, bool prefix)
{
    if (pattern.deviceId() != 0 && pattern.deviceId() != key.deviceId())
        return false;
    if (pattern.channelNumber() != -1 && pattern.channelNumber() != key.channelNumber())
        return false;
    if (pattern.recordNumber() != 0xFFFF && pattern.recordNumber() != key.recordNumber())
        return false;
    // The names as views of the keys' own bytes: no text made per compared key.
    const QLatin1String name = pattern.propertyNameLatin1();
    if (name.size() == 0)
        return true;
    const QLatin1String own = key.propertyNameLatin1();
    return prefix ? own.startsWith(name) : own == name;
}
} // namespace

CDevicePropertyData *CCommonData::deviceProperty(const DevicePropertyKey &key) const
{
    const auto it = m_deviceProperties.find(key);
    return it == m_deviceProperties.end() ? nullptr : it->second.data.get();
}

const std::vector<CCommonData::PropertyNode *> *CCommonData::propertiesOfDevice(quint16 deviceId) const
{
    const auto it = m_devicePropertyIndex.find(deviceId);
    return it == m_devicePropertyIndex.end() ? nullptr : &it->second;
}

void CCommonData::eraseDeviceProperty(PropertyTable::iterator it)
{
    // Every property is listed under its device at its position (addDeviceProperty).
    const auto list = m_devicePropertyIndex.find(it->first.deviceId());
    Q_ASSERT(list != m_devicePropertyIndex.end());
    std::vector<PropertyNode *> &nodes = list->second;
    const std::size_t position = it->second.devicePosition;
    Q_ASSERT(position < nodes.size() && nodes[position] == &*it);
    // The device's last property takes the place.
    nodes[position] = nodes.back();
    nodes[position]->second.devicePosition = position;
    nodes.pop_back();
    if (nodes.empty())
        m_devicePropertyIndex.erase(list);
    m_deviceProperties.erase(it);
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
    // A record whose id is its key's text, written under that id: its key names the entry.
    if (record && record->type() == ARecord::RT_DeviceProperty) {
        const auto *property = static_cast<const CDevicePropertyRecord *>(record);
        if (property->idFollowsKey() && property->uniqueId() == id)
            return setDevicePropertyRecord(property->constKey(), record, changed);
    }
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
    const unsigned long long mask = property->fillEntry(record);
    if (mask != 0)
        ++m_devicePropertyWrites;
    return mask;
}

quint64 CCommonData::devicePropertyChanges() const
{
    return m_devicePropertyWrites + CDevicePropertyData::entriesMade();
}

bool CCommonData::addDeviceProperty(const CDevicePropertyRecord *record)
{
    if (!record || !usableKey(record->constKey()))
        return false;
    const DevicePropertyKey &key = record->constKey();
    if (!CDevicePropertyData::canCreate(record->propertyType(), record->unitType())) {
        // Only one more use of a held property: the table gets no entry for the record.
        CDevicePropertyData *held = deviceProperty(key);
        if (held)
            ++held->m_useCount;
        return held != nullptr;
    }
    // One hash of the key for the look-up and the insert. A node still without an entry is
    // one whose record is being made (addDevicePropertyUse): this record enters it.
    const auto [place, inserted] = m_deviceProperties.try_emplace(key);
    if (!inserted && place->second.data) {
        ++place->second.data->m_useCount;
        return true;
    }
    enterDeviceProperty(*place, *record);
    return true;
}

void CCommonData::enterDeviceProperty(PropertyNode &node, const CDevicePropertyRecord &record)
{
    const DevicePropertyKey &key = node.first;
    std::unique_ptr<CDevicePropertyData> property(
        CDevicePropertyData::createObject(record.propertyType(), record.unitType()));
    property->setKey(key);
    // A speaker id's value list is taken by its own filling.
    if (record.validMembers() & CDevicePropertyRecord::M_ValueList)
        property->fillEntry(&record);
    else
        property->fillNewEntry(record);
    property->m_useCount = 1;
    node.second.data = std::move(property);
    std::vector<PropertyNode *> &ofDevice = m_devicePropertyIndex[key.deviceId()];
    node.second.devicePosition = ofDevice.size();
    ofDevice.push_back(&node);
}

void CCommonData::readLoadedId(const CDevicePropertyData &held, const DevicePropertyKey &key, QVariant *loadedId)
{
    // The entry's id text is built once and shared by every notice that names it.
    if (loadedId && held.m_values.isLoaded())
        *loadedId = held.m_values.idFollowsKey() ? held.m_values.uniqueId() : QVariant(key.toString());
}

bool CCommonData::addDevicePropertyUse(const DevicePropertyKey &key, QVariant *loadedId)
{
    CDevicePropertyData *held = usableKey(key) ? deviceProperty(key) : nullptr;
    if (held == nullptr)
        return false;
    ++held->m_useCount;
    readLoadedId(*held, key, loadedId);
    return true;
}

void CCommonData::addDevicePropertyUse(CDevicePropertyData &entry, QVariant *loadedId)
{
    ++entry.m_useCount;
    readLoadedId(entry, entry.m_values.constKey(), loadedId);
}

CCommonData::PropertyUse CCommonData::addDevicePropertyUse(const DevicePropertyKey &key, QVariant *loadedId,
                                                           NewPropertyRecord &newRecord, QVariant *addedId,
                                                           CDevicePropertyData **entry)
{
    if (entry)
        *entry = nullptr;
    if (!usableKey(key)) {
        // Made all the same, as a new record is made before it is offered: none is entered.
        newRecord.make();
        return PU_None;
    }
    const auto [place, inserted] = m_deviceProperties.try_emplace(key);
    if (!inserted && place->second.data) {
        ++place->second.data->m_useCount;
        readLoadedId(*place->second.data, key, loadedId);
        if (entry)
            *entry = place->second.data.get();
        return PU_Counted;
    }
    // The node stays where it is while the record is made (the table's nodes never move); it
    // holds no entry until then, and one that is being made already is left to its maker.
    if (!inserted)
        return PU_None;
    PropertyNode &node = *place;
    ++m_propertyInMaking;
    const CDevicePropertyRecord *record = newRecord.make();
    --m_propertyInMaking;
    if (node.second.data) {
        // Entered while the record was made: this add is one more use of it.
        ++node.second.data->m_useCount;
        readLoadedId(*node.second.data, key, loadedId);
        if (entry)
            *entry = node.second.data.get();
        return PU_Counted;
    }
    if (record == nullptr || !usableKey(record->constKey()) || !(record->constKey() == key)
        || !CDevicePropertyData::canCreate(record->propertyType(), record->unitType())) {
        m_deviceProperties.erase(key);
        return PU_None;
    }
    enterDeviceProperty(node, *record);
    if (addedId)
        *addedId = node.second.data->m_values.uniqueId();
    if (entry)
        *entry = node.second.data.get();
    return PU_Added;
}

bool CCommonData::removeAmplifierProperty(const QString &id, bool force)
{
    return removeAmplifierProperty(DevicePropertyKey(id), force);
}

bool CCommonData::removeAmplifierProperty(const DevicePropertyKey &key, bool force)
{
    const auto it = m_deviceProperties.find(key);
    if (it == m_deviceProperties.end() || !it->second.data)
        return false;
    CDevicePropertyData *property = it->second.data.get();
    property->m_useCount = force ? 0 : property->m_useCount - 1;
    if (property->m_useCount != 0)
        return true;
    eraseDeviceProperty(it);
    return true;
}

int CCommonData::removeAmplifierProperties(quint16 deviceId, QVector<QVariant> &removed)
{
    const auto list = m_devicePropertyIndex.find(deviceId);
    if (list == m_devicePropertyIndex.end())
        return 0;
    // The device's index goes as a whole: no place is refilled per property.
    const std::vector<PropertyNode *> nodes = std::move(list->second);
    m_devicePropertyIndex.erase(list);
    removed.reserve(removed.size() + int(nodes.size()));
    // Only the key's text outlives its entry: no copy of the key itself per property, and the
    // id the entry's notices named it by when it has one (the key's text), not built again.
    for (const PropertyNode *node : nodes) {
        const CDevicePropertyData *data = node->second.data.get();
        removed.append(data && data->m_values.idFollowsKey() ? data->m_values.uniqueId()
                                                             : QVariant(node->first.toString()));
        m_deviceProperties.erase(m_deviceProperties.find(node->first));
    }
    return int(nodes.size());
}

int CCommonData::amplifierPropertyCount(quint16 deviceId) const
{
    if (deviceId == 0)
        return int(m_deviceProperties.size()) - m_propertyInMaking;
    const std::vector<PropertyNode *> *ofDevice = propertiesOfDevice(deviceId);
    return ofDevice ? int(ofDevice->size()) : 0;
}

bool CCommonData::listAmplifierPropertyIds(QStringList &ids, bool full) const
{
    return listAmplifierPropertyIds(0, ids, full);
}

bool CCommonData::listAmplifierPropertyIds(quint16 deviceId, QStringList &ids, bool full) const
{
    auto text = [full](const DevicePropertyKey &key) {
        return full ? key.toString() : key.toChannelPropertyString();
    };
    if (deviceId != 0) {
        const std::vector<PropertyNode *> *ofDevice = propertiesOfDevice(deviceId);
        if (ofDevice == nullptr)
            return false;
        ids.reserve(ids.size() + int(ofDevice->size()));
        for (const PropertyNode *node : *ofDevice)
            ids.append(text(node->first));
        return !ofDevice->empty();
    }
    bool any = false;
    for (const auto &entry : m_deviceProperties) {
        if (entry.second.data) {
            ids.append(text(entry.first));
            any = true;
        }
    }
    return any;
}

bool CCommonData::listAmplifierPropertyIds(const DevicePropertyKey &pattern, QList<DevicePropertyKey> &keys,
                                           bool prefix) const
{
    if (pattern.deviceId() != 0) {
        if (const std::vector<PropertyNode *> *ofDevice = propertiesOfDevice(pattern.deviceId())) {
            for (const PropertyNode *node : *ofDevice) {
                if (matches(node->first, pattern, prefix))
                    keys.append(node->first);
            }
        }
        return true;
    }
    for (const auto &entry : m_deviceProperties) {
        if (entry.second.data && matches(entry.first, pattern, prefix))
            keys.append(entry.first);
    }
    return true;
}

bool CCommonData::listAmplifierPropertyIds(QList<Key> &keys) const
{
    for (const auto &entry : m_deviceProperties) {
        if (entry.second.data)
            keys.append(entry.first);
    }
    return true;
}

} // namespace P7742::DataModel
