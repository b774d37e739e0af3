// The OCA module's monitoring and polling references: the counts per property, the value
// arrival slot, the queries over the list and the re-keying when a device moves.
#include "OcaLib/COcaRemote.h"

#include "COcaRemoteTemplates.h"

#include "CObjectDef.h"
#include "COcaLib.h"
#include "CRemoteDriver.h"


namespace quorvel::RemLib::OcaLib {

using CoreLib::DataTypes::CDeviceGuid;
using CoreLib::DataTypes::CRemId;

namespace {
constexpr quint32 kKeyMembers = 0x1B0;

// Its key given and a device id (its own unless another is named).
bool acceptable(const RemoteDriver::CDeviceProperty &property, DeviceUniqueId device)
{
    return (quint32(property.validMembers()) & kKeyMembers) == kKeyMembers && device != 0;
}

bool acceptable(const RemoteDriver::CDeviceProperty &property)
{
    return acceptable(property, property.deviceId());
}

// The device in hand while a list runs through its entries: what its properties share (its
// RemId and interface, read once for its run) and its object numbers made so far, which its
// device object takes when the run ends.
struct DeviceInHand
{
    explicit DeviceInHand(COcaDeviceList &list) : devices(list) {}

    // Ends the run of the device in hand and begins one of device (RemId remIdValue).
    void moveTo(DeviceUniqueId id, quint16 remIdValue)
    {
        addCreated();
        device = id;
        remId = CRemId(remIdValue);
        handle = devices.address(device).ifcHandle();
    }
    void addCreated()
    {
        if (!created.isEmpty())
            devices.addProperties(device, created);
        created.clear();
    }
    CPropertyKey key(const COcaObjectNumber &ono) const { return CPropertyKey(remId, ono, handle); }
    bool pollable() const { return remId.isValidId() && remId.id() != 0; }

    COcaDeviceList &devices;
    DeviceUniqueId device = 0;
    CRemId remId;
    OcaIfcHandle handle {};
    QVector<uint> created;
};
} // namespace

CMonitorPropertyData COcaRemote::monitorData(const CDeviceProperty &property, bool monitoring)
{
    CMonitorPropertyData data;
    data.setChannelNumber(property.deviceChannel());
    data.setMonitoring(monitoring);
    data.setPropertyName(property.uniquePropertyName());
    data.setRecordNumber(property.record());
    return data;
}

CMonitorPropertyData COcaRemote::monitorData(const CDevicePropertyKey &key, bool monitoring)
{
    CMonitorPropertyData data;
    data.setChannelNumber(key.channelNumber());
    data.setMonitoring(monitoring);
    data.setPropertyName(key.propertyName());
    data.setRecordNumber(key.recordNumber());
    return data;
}

bool COcaRemote::monitorDeviceProperty(bool on, const CDeviceProperty &property)
{
    return monitorDeviceProperties(on, { property }).value(0, false);
}

QVector<bool> COcaRemote::monitorDeviceProperties(bool on,
                                                  const QList<CDeviceProperty> &properties)
{
    return monitorPropertiesUnder(on, 0, properties);
}

QVector<bool> COcaRemote::monitorDevicePropertiesOf(bool on, DeviceUniqueId device,
                                                    const QList<CDeviceProperty> &properties)
{
    if (device == 0)
        return QVector<bool>(properties.size(), false);
    return monitorPropertiesUnder(on, device, properties);
}

QVector<bool> COcaRemote::monitorPropertiesUnder(bool on, DeviceUniqueId under,
                                                 const QList<CDeviceProperty> &properties)
{
    QVector<bool> answers(properties.size(), false);
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    if (lib == nullptr)
        return answers;
    DeviceInHand hand(lib->deviceList());
    COnoByName onos;
    for (int i = 0; i < properties.size(); ++i) {
        const CDeviceProperty &property = properties.at(i);
        const DeviceUniqueId id = under != 0 ? under : property.deviceId();
        if (!acceptable(property, id))
            continue;
        if (id != hand.device)
            hand.moveTo(id, remIdOfId(id));
        COcaObjectNumber ono;
        if (!onos.resolve(lib, hand.device, property.uniquePropertyName(), property.deviceChannel(),
                          property.record(), ono))
            continue;
        answers[i] = monitorResolvedProperty(on, hand.devices, hand.device, hand.key(ono), hand.created);
    }
    hand.addCreated();
    return answers;
}

bool COcaRemote::monitorResolvedProperty(bool on, COcaDeviceList &devices, DeviceUniqueId device,
                                         const CPropertyKey &key, QVector<uint> &created, int times)
{
    auto found = m_pollReferenceList.find(key.value());
    if (on) {
        if (found == m_pollReferenceList.end()) {
            found = m_pollReferenceList.insert(key.value());
            created.append(key.objectNumber().value());
        }
        found->second->monitorCount += quint16(times);
        return true;
    }
    if (found == m_pollReferenceList.end())
        return true;
    COcaMonitorPropertyInfo *entry = found->second.get();
    if (entry->monitorCount > 0)
        --entry->monitorCount;
    // The last monitor goes: the entry goes too unless a cyclic poll still holds it; a
    // pending one-shot is unsubscribed first.
    const bool oneShotOnly = entry->pollingCount == 1 && entry->isPollOnce();
    if (entry->monitorCount == 0 && (entry->pollingCount == 0 || oneShotOnly)) {
        const COcaObjectNumber ono = key.objectNumber();
        if (oneShotOnly)
            devices.monitorDeviceProperty(device, false, ono);
        devices.removeProperty(device, ono);
        m_pollReferenceList.erase(found);
    }
    return true;
}

bool COcaRemote::setDevicePropertyPolling(PollingMode mode, const CDeviceProperty &property)
{
    if (!acceptable(property))
        return false;
    return setDevicePropertyPolling(mode, property.deviceId(),
                                    monitorData(property, mode != PM_Off));
}

bool COcaRemote::setDevicePropertyPolling(PollingMode mode, const CDevicePropertyKey &key,
                                          SpeakerId)
{
    if (!key.isValid() || key.deviceId() == 0)
        return false;
    return setDevicePropertyPolling(mode, key.deviceId(), monitorData(key, mode != PM_Off));
}

bool COcaRemote::setDevicePropertyPolling(PollingMode mode, DeviceUniqueId device,
                                          const CMonitorPropertyData &data)
{
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    COcaObjectNumber ono;
    if (!resolveOno(lib, data, device, ono))
        return false;
    const OcaIfcHandle handle = lib->deviceList().address(device).ifcHandle();
    const CRemId remId(remIdOfId(device));
    if (!remId.isValidId() || remIdOfId(device) == 0)
        return false;
    return setResolvedPolling(mode, CPropertyKey(remId, ono, handle));
}

QVector<bool> COcaRemote::setDevicePropertiesPolling(PollingMode mode, const PropertyPollList &polls)
{
    return pollsUnder(mode, 0, polls);
}

QVector<bool> COcaRemote::setDevicePropertiesPollingOf(PollingMode mode, DeviceUniqueId device,
                                                       const PropertyPollList &polls)
{
    if (device == 0)
        return QVector<bool>(polls.size(), false);
    return pollsUnder(mode, device, polls);
}

QVector<bool> COcaRemote::pollsUnder(PollingMode mode, DeviceUniqueId under,
                                     const PropertyPollList &polls)
{
    QVector<bool> answers(polls.size(), false);
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    if (lib == nullptr)
        return answers;
    DeviceInHand hand(lib->deviceList());
    COnoByName onos;
    for (int i = 0; i < polls.size(); ++i) {
        const CDevicePropertyKey &key = polls.at(i).first;
        const DeviceUniqueId id = under != 0 ? under : key.deviceId();
        if (!key.isValid() || id == 0)
            continue;
        if (id != hand.device)
            hand.moveTo(id, remIdOfId(id));
        COcaObjectNumber ono;
        if (!onos.resolve(lib, hand.device, key.propertyName(), key.channelNumber(), key.recordNumber(), ono))
            continue;
        if (!hand.pollable())
            continue;
        answers[i] = setResolvedPolling(mode, hand.key(ono));
    }
    return answers;
}

QVector<bool> COcaRemote::takeDeviceProperties(PollingMode mode, const PropertyTakeList &takes)
{
    return takesUnder(mode, 0, takes);
}

QVector<bool> COcaRemote::takeDevicePropertiesOf(PollingMode mode, DeviceUniqueId device,
                                                 const PropertyTakeList &takes)
{
    if (device == 0)
        return QVector<bool>(takes.size(), false);
    return takesUnder(mode, device, takes);
}

QVector<bool> COcaRemote::takesUnder(PollingMode mode, DeviceUniqueId under, const PropertyTakeList &takes)
{
    QVector<bool> answers(takes.size(), false);
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    if (lib == nullptr)
        return answers;
    // Each entry's key in the reference list once resolved, and whether its device's RemId
    // lets it poll: the monitors of every entry are set first (the new object numbers made
    // for them), then the polls, as the two list calls set them up.
    QVector<CPropertyKey> keys(takes.size());
    QVector<bool> resolved(takes.size(), false);
    QVector<bool> pollable(takes.size(), false);
    DeviceInHand hand(lib->deviceList());
    COnoByName onos;
    for (int i = 0; i < takes.size(); ++i) {
        const CPropertyTake &take = takes.at(i);
        const DeviceUniqueId id = under != 0 ? under : take.key.deviceId();
        if (id == 0 || (take.monitors <= 0 && take.polls <= 0))
            continue;
        if (id != hand.device)
            hand.moveTo(id, remIdOfId(id));
        COcaObjectNumber ono;
        if (!onos.resolve(lib, hand.device, take.key.propertyName(), take.key.channelNumber(),
                          take.key.recordNumber(), ono))
            continue;
        keys[i] = hand.key(ono);
        resolved[i] = true;
        pollable[i] = take.key.isValid() && hand.pollable();
        if (take.monitors > 0)
            answers[i] = monitorResolvedProperty(true, hand.devices, hand.device, keys.at(i), hand.created,
                                                 take.monitors);
    }
    hand.addCreated();
    for (int i = 0; i < takes.size(); ++i) {
        if (!resolved.at(i) || !pollable.at(i))
            continue;
        for (int n = 0; n < takes.at(i).polls; ++n)
            setResolvedPolling(mode, keys.at(i));
    }
    return answers;
}

bool COcaRemote::setResolvedPolling(PollingMode mode, const CPropertyKey &key)
{
    const auto found = m_pollReferenceList.find(key.value());
    // Polling needs a monitored property, whatever the mode.
    if (found == m_pollReferenceList.end())
        return false;
    COcaMonitorPropertyInfo *entry = found->second.get();
    if (mode != PM_Once)
        return setDevicePropertyPollingHelper(key, entry, mode != PM_Off);
    if (entry->pollingCount != 0)
        return true;
    entry->setPollOnce(true);
    const bool answer = setDevicePropertyPollingHelper(key, entry, true);
    if (!answer)
        entry->setPollOnce(false);
    return answer;
}

bool COcaRemote::setDevicePropertyPollingHelper(CPropertyKey key, COcaMonitorPropertyInfo *entry,
                                                bool on)
{
    if (!on && entry->pollingCount == 0)
        return false;
    const quint16 before = entry->pollingCount;
    entry->pollingCount = on ? before + 1 : before - 1;
    if ((on && before != 0) || (!on && before != 1))
        return true;
    const DeviceUniqueId device = idOfRemId(key.remId());
    COcaLibLock lock;
    COcaLib *lib = lock.lib();
    const bool answer =
        lib != nullptr && lib->deviceList().monitorDeviceProperty(device, on, key.objectNumber());
    if (!answer)
        entry->pollingCount = before;
    return answer;
}

bool COcaRemote::monitorDevicePropertyInfo(const CDeviceProperty &property,
                                           CMonitorPropertyInfo &info)
{
    QVector<CMonitorPropertyInfo> infos;
    const bool known = monitorDevicePropertiesInfo({ property }, infos).value(0, false);
    if (known)
        info = infos.at(0);
    return known;
}

QVector<bool> COcaRemote::monitorDevicePropertiesInfo(const QList<CDeviceProperty> &properties,
                                                      QVector<CMonitorPropertyInfo> &infos)
{
    return countsUnder(0, properties, infos);
}

QVector<bool> COcaRemote::monitorDevicePropertiesInfoOf(DeviceUniqueId device,
                                                        const QList<CDeviceProperty> &properties,
                                                        QVector<CMonitorPropertyInfo> &infos)
{
    if (device == 0) {
        infos.fill(CMonitorPropertyInfo(), properties.size());
        return QVector<bool>(properties.size(), false);
    }
    return countsUnder(device, properties, infos);
}

QVector<bool> COcaRemote::countsUnder(DeviceUniqueId under, const QList<CDeviceProperty> &properties,
                                      QVector<CMonitorPropertyInfo> &infos)
{
    QVector<bool> answers(properties.size(), false);
    infos.fill(CMonitorPropertyInfo(), properties.size());
    COcaLibLock lock;
    // The device in hand and what its properties share.
    DeviceUniqueId device = 0;
    quint16 remId = 0;
    OcaIfcHandle handle {};
    for (int i = 0; i < properties.size(); ++i) {
        const CDeviceProperty &property = properties.at(i);
        const DeviceUniqueId id = under != 0 ? under : property.deviceId();
        if (!acceptable(property, id))
            continue;
        if (id != device) {
            device = id;
            remId = remIdOfId(device);
            handle = m_remIdInterfaceHandles.value(remId, OcaIfcHandle(0));
        }
        COcaObjectNumber ono;
        if (!resolveOno(lock.lib(), monitorData(property, true), device, ono))
            continue;
        const auto found = m_pollReferenceList.find(CPropertyKey(CRemId(remId), ono, handle).value());
        if (found == m_pollReferenceList.end())
            continue;
        infos[i].monitorCount = found->second->monitorCount;
        infos[i].pollingCount = found->second->pollingCount;
        answers[i] = true;
    }
    return answers;
}

bool COcaRemote::listMonitorDevicePropertyInfo(DeviceUniqueId device,
                                               PropertyInfoList &list) const
{
    return countMonitorEntries(device, list) != 0;
}

int COcaRemote::countMonitorEntries(DeviceUniqueId device, PropertyInfoList &list) const
{
    if (device == 0)
        return 0;
    const quint16 remId = remIdOfId(device);
    COcaLibLock lock;
    const CDeviceGuid guid =
        lock.lib() != nullptr ? lock.lib()->deviceList().driverGuid(device) : CDeviceGuid();
    int matching = 0;
    for (const auto &[value, entry] : m_pollReferenceList) {
        const CPropertyKey key(value);
        if (key.remId() != remId)
            continue;
        ++matching;
        if (entry->monitorCount == 0 && entry->pollingCount == 0)
            continue;
        const COcaObjectNumber ono = key.objectNumber();
        CDeviceProperty property;
        property.setDeviceId(device);
        property.setDeviceChannel(int(ono.channelNumber()));
        property.setPropertyName(m_driver->objectName(guid, quint16(ono.driverObjectNumber())),
                                 QString());
        property.setRecord(quint16(ono.recordNumber()));
        list.append({ property, *entry });
    }
    return matching;
}

bool COcaRemote::enumMonitorDevicePropertyInfo(PropertyInfoList &list)
{
    list.clear();
    for (const auto &[value, entry] : m_pollReferenceList) {
        const CPropertyKey key(value);
        const DeviceUniqueId device = idOfRemId(key.remId());
        // An entry whose device is gone is skipped.
        if (device == 0)
            continue;
        const COcaObjectNumber ono = key.objectNumber();
        RemoteDriver::CObjectDef def;
        {
            COcaLibLock lock;
            COcaLib *lib = lock.lib();
            if (lib == nullptr)
                return false;
            const int channel = ono.channelNumber() == 0 ? 1 : int(ono.channelNumber());
            const SpeakerId speaker = lib->deviceList().speakerId(device, channel);
            CDeviceGuid guid = lib->deviceList().driverGuid(device);
            if (guid.isNull()) {
                guid = m_driver->latestGuidOnDeviceType(
                    m_driver->deviceTypeOnGuid(lib->deviceList().guid(device)));
            }
            def.m_mask = RemoteDriver::ObjectDefMasks(QFlag(0x4009));
            if (m_driver->object(guid, speaker == 0 ? 1 : speaker,
                                 quint16(ono.driverObjectNumber()), def)
                != 0)
                return false;
        }
        CDeviceProperty property;
        property.setValidMembers(RemoteDriver::ValidMembers());
        property.setDeviceId(device);
        property.setPropertyName(def.m_name, def.m_displayName);
        property.setDeviceChannel(int(ono.channelNumber()));
        property.setRecord(quint16(ono.recordNumber()));
        list.append({ property, *entry });
    }
    return true;
}

void COcaRemote::onDeviceValueChanged(quint16 deviceId, const CMonitorPropertyData &data, uint ono,
                                      const QVariant &value)
{
    CDeviceProperty property;
    property.setDeviceId(deviceId);
    property.setPropertyName(data.propertyName(), QString());
    property.setDeviceChannel(data.channelNumber());
    property.setRecord(quint16(data.recordNumber()));
    property.setValue(value);
    property.setFlags(RemoteDriver::PropertyFlags(QFlag(int(data.propertyFlags()))));

    const bool speakerName = data.propertyName() == kSpeakerId;
    const quint16 newSpeaker = quint16(value.toInt());
    quint16 oldSpeaker = 0;
    COcaLibLock lock;
    if (speakerName && lock.lib() != nullptr) {
        oldSpeaker = lock.lib()->deviceList().oldSpeakerId(deviceId, data.channelNumber());
        lock.unlock();
        if (oldSpeaker != newSpeaker)
            emit deviceSpeakerChanging(deviceId, data.channelNumber(), newSpeaker, oldSpeaker);
        lock.relock();
        if (lock.lib() != nullptr)
            lock.lib()->deviceList().setSpeaker(deviceId, data.channelNumber(), newSpeaker);
    }
    if (COcaLib *lib = lock.lib()) {
        const CPropertyKey key(CRemId(remIdOfId(deviceId)), COcaObjectNumber(ono),
                               lib->deviceList().address(deviceId).ifcHandle());
        const auto found = m_pollReferenceList.find(key.value());
        if (found != m_pollReferenceList.end() && found->second->isPollOnce()) {
            setDevicePropertyPollingHelper(key, found->second.get(), false);
            found->second->setPollOnce(false);
        }
    }
    lock.unlock();
    if (speakerName && oldSpeaker != newSpeaker)
        emit deviceSpeakerChanged(deviceId, data.channelNumber(), newSpeaker, oldSpeaker);
    emit devicePropertyChanged(property);
}

void COcaRemote::onDeviceValueWriteFailed(quint16 deviceId, const CMonitorPropertyData &data,
                                          uint, int status)
{
    // No value: the property's own undo brings the device's value through
    // onDeviceValueChanged.
    CDeviceProperty property;
    property.setDeviceId(deviceId);
    property.setPropertyName(data.propertyName(), QString());
    property.setDeviceChannel(data.channelNumber());
    property.setRecord(quint16(data.recordNumber()));
    emit devicePropertyWriteFailed(property, status, COcaLib::statusName(status));
}

void COcaRemote::updateDeviceKeyInPollReferenceList(const COcaDeviceAddress &oldAddress,
                                                    const COcaDeviceAddress &newAddress)
{
    // An entry already held under a new key gives way to the moved one.
    for (const quint64 value : m_pollReferenceList.keysOfDevice(
             pollReferenceDevice(oldAddress.remId(), oldAddress.ifcHandle()))) {
        const CPropertyKey key(value);
        const CPropertyKey newKey(CRemId(newAddress.remId()), key.objectNumber(),
                                  newAddress.ifcHandle());
        m_pollReferenceList.move(value, newKey.value(), true);
    }
}

void COcaRemote::removeDeviceFromPollReferenceList(quint16 remId, OcaIfcHandle handle)
{
    m_pollReferenceList.eraseDevice(pollReferenceDevice(remId, handle));
}

quint64 COcaRemote::pollReferenceDevice(quint16 remId, OcaIfcHandle handle)
{
    return (quint64(remId) << 8) | quint64(quint8(handle));
}

quint64 COcaRemote::pollReferenceDeviceOf(quint64 value)
{
    const CPropertyKey key(value);
    return pollReferenceDevice(key.remId(), key.ifcHandle());
}

} // namespace quorvel::RemLib::OcaLib
