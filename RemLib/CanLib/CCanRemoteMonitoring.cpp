// The CAN module's monitor and polling references per CAN object.
#include "CanLib/CCanRemote.h"

#include "CCanRemoteTemplates.h"

#include "CCanLib.h"
#include "CObjectDef.h"
#include "CRemoteDriver.h"
#include "Speaker/CSpeaker.h"
#include "dataTypes/CCanId.h"

namespace quorvel::RemLib::CanLib {

using namespace CanDevice;
using CoreLib::DataTypes::CCanId;
using CoreLib::DataTypes::CDeviceGuid;
using CoreLib::DataTypes::CRemId;
using Object::CObject;
using Object::CObjectAddress;

namespace {
quint32 deviceKeyOf(quint64 objectKey)
{
    return quint32(objectKey >> 32);
}
} // namespace

bool CCanRemote::propertyKey(const CDeviceProperty &property, SpeakerId speaker,
                             quint64 &key) const
{
    CObjectAddress address;
    if (iIsObjectFunction(property, address, speaker) != 0)
        return false;
    key = address.m_key;
    return true;
}

CRemoteModuleErrorData CCanRemote::unknownPropertyError(const CDeviceProperty &property,
                                                        DeviceUniqueId device) const
{
    const quint16 canAddress = quint16(deviceAddress(device).key() & 0x7FF);
    return CRemoteModuleErrorData(tr("Unknown property %1 of device %2")
                                      .arg(property.uniquePropertyName(), CCanId(canAddress).toString()),
                                  moduleType(), QStringLiteral("monitorDevicePropertyHelper"), 1,
                                  QString());
}

bool CCanRemote::monitorDeviceProperty(bool on, const CDeviceProperty &property)
{
    quint64 key = 0;
    if (!propertyKey(property, 1, key)) {
        emit errorMessage(unknownPropertyError(property, property.deviceId()));
        return false;
    }
    CCanLib::CLocker lock(m_canLib);
    monitorObject(on, key);
    return true;
}

QVector<bool> CCanRemote::monitorDeviceProperties(bool on, const QList<CDeviceProperty> &properties)
{
    return monitorPropertiesUnder(on, 0, properties);
}

QVector<bool> CCanRemote::monitorDevicePropertiesOf(bool on, DeviceUniqueId device,
                                                    const QList<CDeviceProperty> &properties)
{
    if (device == 0)
        return QVector<bool>(properties.size(), false);
    return monitorPropertiesUnder(on, device, properties);
}

QVector<bool> CCanRemote::monitorPropertiesUnder(bool on, DeviceUniqueId under,
                                                 const QList<CDeviceProperty> &properties)
{
    QVector<bool> answers(properties.size(), false);
    QVector<CRemoteModuleErrorData> unknown;
    {
        CCanLib::CLocker lock(m_canLib);
        CObjectsOf objects;
        for (int i = 0; i < properties.size(); ++i) {
            const CDeviceProperty &property = properties.at(i);
            const DeviceUniqueId device = under != 0 ? under : property.deviceId();
            if (device != objects.device || i == 0)
                objects = objectsOf(device);
            CObjectAddress address;
            if (objectAddress(objects, property.uniquePropertyName(), address, 1,
                              property.deviceChannel(), property.record())
                != 0) {
                unknown.append(unknownPropertyError(property, device));
                continue;
            }
            monitorObject(on, address.m_key);
            answers[i] = true;
        }
    }
    for (const CRemoteModuleErrorData &error : qAsConst(unknown))
        emit errorMessage(error);
    return answers;
}

void CCanRemote::monitorObject(bool on, quint64 key, int times)
{
    auto it = m_pollReferenceList.find(key);
    if (on) {
        if (it == m_pollReferenceList.end()) {
            it = m_pollReferenceList.insert(key);
            m_canLib->objectList().append(key);
            m_canLib->objectList().setRxCount(key, 0);
        }
        it->second->monitorCount += quint16(times);
        return;
    }
    if (it == m_pollReferenceList.end())
        return;
    CMonitorPropertyInfo &info = *it->second;
    if (info.monitorCount > 0)
        --info.monitorCount;
    if (info.monitorCount == 0 && info.pollingCount == 0) {
        m_canLib->objectList().remove(key);
        m_pollReferenceList.erase(it);
    }
}

bool CCanRemote::monitorDevicePropertyInfo(const CDeviceProperty &property,
                                           CMonitorPropertyInfo &info)
{
    quint64 key = 0;
    if (!propertyKey(property, 1, key))
        return false;
    const auto it = m_pollReferenceList.find(key);
    if (it == m_pollReferenceList.end())
        return false;
    info = *it->second;
    return true;
}

QVector<bool> CCanRemote::monitorDevicePropertiesInfo(const QList<CDeviceProperty> &properties,
                                                      QVector<CMonitorPropertyInfo> &infos)
{
    return countsUnder(0, properties, infos);
}

QVector<bool> CCanRemote::monitorDevicePropertiesInfoOf(DeviceUniqueId device,
                                                        const QList<CDeviceProperty> &properties,
                                                        QVector<CMonitorPropertyInfo> &infos)
{
    if (device == 0) {
        infos.fill(CMonitorPropertyInfo(), properties.size());
        return QVector<bool>(properties.size(), false);
    }
    return countsUnder(device, properties, infos);
}

QVector<bool> CCanRemote::countsUnder(DeviceUniqueId under, const QList<CDeviceProperty> &properties,
                                      QVector<CMonitorPropertyInfo> &infos)
{
    QVector<bool> answers(properties.size(), false);
    infos.fill(CMonitorPropertyInfo(), properties.size());
    CCanLib::CLocker lock(m_canLib);
    CObjectsOf objects;
    for (int i = 0; i < properties.size(); ++i) {
        const CDeviceProperty &property = properties.at(i);
        const DeviceUniqueId device = under != 0 ? under : property.deviceId();
        if (device != objects.device || i == 0)
            objects = objectsOf(device);
        CObjectAddress address;
        if (objectAddress(objects, property.uniquePropertyName(), address, 1,
                          property.deviceChannel(), property.record())
            != 0)
            continue;
        const auto it = m_pollReferenceList.find(address.m_key);
        if (it == m_pollReferenceList.end())
            continue;
        infos[i] = *it->second;
        answers[i] = true;
    }
    return answers;
}

bool CCanRemote::setDevicePropertyPolling(PollingMode mode, const CDeviceProperty &property)
{
    const RemoteDriver::ValidMembers needed = RemoteDriver::ValidDeviceId
        | RemoteDriver::ValidUniqueName | RemoteDriver::ValidDeviceChannel
        | RemoteDriver::ValidRecord;
    quint64 key = 0;
    if ((property.validMembers() & needed) != needed || !propertyKey(property, 1, key))
        return false;
    return setDevicePropertyPollingHelper(key, mode);
}

bool CCanRemote::setDevicePropertyPolling(PollingMode mode, const CDevicePropertyKey &key,
                                          SpeakerId speaker)
{
    if (!key.isValid())
        return false;
    CObjectAddress address;
    if (iIsObjectFunction(key.deviceId(), key.propertyName(), address, speaker,
                          key.channelNumber(), key.recordNumber())
        != 0)
        return false;
    return setDevicePropertyPollingHelper(address.m_key, mode);
}

QVector<bool> CCanRemote::setDevicePropertiesPolling(PollingMode mode, const PropertyPollList &polls)
{
    return pollsUnder(mode, 0, polls);
}

QVector<bool> CCanRemote::setDevicePropertiesPollingOf(PollingMode mode, DeviceUniqueId device,
                                                       const PropertyPollList &polls)
{
    if (device == 0)
        return QVector<bool>(polls.size(), false);
    return pollsUnder(mode, device, polls);
}

QVector<bool> CCanRemote::pollsUnder(PollingMode mode, DeviceUniqueId under,
                                     const PropertyPollList &polls)
{
    // The library lock once for the list; the entries in order (a key listed twice counts
    // twice).
    QVector<bool> answers(polls.size(), false);
    CCanLib::CLocker lock(m_canLib);
    CObjectsOf objects;
    for (int i = 0; i < polls.size(); ++i) {
        const CDevicePropertyKey &key = polls.at(i).first;
        if (!key.isValid())
            continue;
        const DeviceUniqueId device = under != 0 ? under : key.deviceId();
        if (device != objects.device || i == 0)
            objects = objectsOf(device);
        CObjectAddress address;
        if (objectAddress(objects, key.propertyName(), address, polls.at(i).second,
                          key.channelNumber(), key.recordNumber())
            != 0)
            continue;
        answers[i] = setDevicePropertyPollingHelper(address.m_key, mode);
    }
    return answers;
}

QVector<bool> CCanRemote::takeDeviceProperties(PollingMode mode, const PropertyTakeList &takes)
{
    return takesUnder(mode, 0, takes);
}

QVector<bool> CCanRemote::takeDevicePropertiesOf(PollingMode mode, DeviceUniqueId device,
                                                 const PropertyTakeList &takes)
{
    if (device == 0)
        return QVector<bool>(takes.size(), false);
    return takesUnder(mode, device, takes);
}

QVector<bool> CCanRemote::takesUnder(PollingMode mode, DeviceUniqueId under, const PropertyTakeList &takes)
{
    // The monitors of every entry first, their errors reported once the lock is given back,
    // then the polls, as the two list calls set them up.
    QVector<bool> answers(takes.size(), false);
    QVector<quint64> monitored(takes.size(), 0);
    QVector<CRemoteModuleErrorData> unknown;
    {
        CCanLib::CLocker lock(m_canLib);
        CObjectsOf objects;
        bool first = true;
        for (int i = 0; i < takes.size(); ++i) {
            const CPropertyTake &take = takes.at(i);
            if (take.monitors <= 0)
                continue;
            const DeviceUniqueId device = under != 0 ? under : take.key.deviceId();
            if (device != objects.device || first)
                objects = objectsOf(device);
            first = false;
            CObjectAddress address;
            if (objectAddress(objects, take.key.propertyName(), address, 1, take.key.channelNumber(),
                              take.key.recordNumber())
                != 0) {
                CDeviceProperty property;
                property.setKey(take.key);
                for (int n = 0; n < take.monitors; ++n)
                    unknown.append(unknownPropertyError(property, device));
                continue;
            }
            monitorObject(true, address.m_key, take.monitors);
            monitored[i] = address.m_key;
            answers[i] = true;
        }
    }
    for (const CRemoteModuleErrorData &error : qAsConst(unknown))
        emit errorMessage(error);
    // A poll with the first speaker polls the object just monitored, unless a listener of the
    // errors may have changed the objects meanwhile.
    CCanLib::CLocker lock(m_canLib);
    CObjectsOf objects;
    bool first = true;
    for (int i = 0; i < takes.size(); ++i) {
        const CPropertyTake &take = takes.at(i);
        if (take.polls <= 0 || !take.key.isValid())
            continue;
        const bool known = unknown.isEmpty() && take.speaker == 1 && answers.at(i);
        quint64 key = known ? monitored.at(i) : 0;
        if (!known) {
            const DeviceUniqueId device = under != 0 ? under : take.key.deviceId();
            if (device != objects.device || first)
                objects = objectsOf(device);
            first = false;
            CObjectAddress address;
            if (objectAddress(objects, take.key.propertyName(), address, take.speaker,
                              take.key.channelNumber(), take.key.recordNumber())
                != 0)
                continue;
            key = address.m_key;
        }
        for (int n = 0; n < take.polls; ++n)
            setDevicePropertyPollingHelper(key, mode);
    }
    return answers;
}

bool CCanRemote::setDevicePropertyPollingHelper(quint64 key, PollingMode mode)
{
    const auto it = m_pollReferenceList.find(key);
    if (it == m_pollReferenceList.end())
        return false;
    CMonitorPropertyInfo &info = *it->second;
    const quint16 before = info.pollingCount;
    switch (mode) {
    case PM_Cyclic:
        ++info.pollingCount;
        break;
    case PM_Once:
        if (info.pollingCount != 0)
            return true;
        return locked([&] { return m_canLib->activatePolling(key, CObject::PollOnce); }) == 0;
    case PM_Off:
        if (info.pollingCount == 0)
            return false;
        --info.pollingCount;
        break;
    default:
        qFatal("Invalid pollMode %d", int(mode));
    }
    if (before == 0 && info.pollingCount == 1)
        return locked([&] { return m_canLib->activatePolling(key, CObject::PollCyclic); }) == 0;
    if (info.pollingCount == 0)
        return locked([&] { return m_canLib->activatePolling(key, CObject::PollOff); }) == 0;
    return true;
}

bool CCanRemote::listMonitorDevicePropertyInfo(DeviceUniqueId device,
                                               PropertyInfoList &list) const
{
    if (device == 0)
        return false;
    int count = 0;
    for (const auto &entry : m_pollReferenceList) {
        const CCanDeviceAddress address(deviceKeyOf(entry.first));
        if (idOfRemId(CRemId(address.deviceClass(), address.id()).id()) != device)
            continue;
        ++count;
        const CMonitorPropertyInfo &info = *entry.second;
        if (info.monitorCount > 0 || info.pollingCount > 0) {
            CDeviceProperty property;
            objectKey2DeviceProperty(entry.first, property);
            list.append(qMakePair(property, info));
        }
    }
    return count != 0;
}

bool CCanRemote::enumMonitorDevicePropertyInfo(PropertyInfoList &list)
{
    list.clear();
    for (const auto &entry : m_pollReferenceList) {
        const quint64 key = entry.first;
        const CCanDeviceAddress address(deviceKeyOf(key));
        const DeviceUniqueId device = idOfRemId(CRemId(address.deviceClass(), address.id()).id());
        const int channel = int((key >> 13) & 0x7);
        RemoteDriver::CObjectDef def;
        def.m_mask = RemoteDriver::ObjectDefAll;
        int found = -1;
        {
            CCanLib::CLocker lock(m_canLib);
            const Speaker::CSpeaker *speaker = m_canLib->speakerList().at(
                Speaker::CSpeakerAddress(address.key(),
                                         RemoteDriver::DeviceChannel(channel == 0 ? 1 : channel)));
            const SpeakerId speakerId = speaker && speaker->m_speakerId ? speaker->m_speakerId : 1;
            CDeviceGuid guid = m_canLib->deviceList().driverGuid(device);
            if (guid.isNull())
                guid = m_driver->latestGuidOnDeviceType(QStringLiteral("Mirra"));
            found = m_driver->object(guid, speakerId, quint16(key), def);
        }
        if (found != 0)
            return false;
        CDeviceProperty property;
        property.setValidMembers({});
        property.setDeviceId(device);
        property.setPropertyName(def.m_name, def.m_displayName);
        property.setDeviceChannel(channel);
        property.setRecord(quint16(key >> 16));
        list.append(qMakePair(property, *entry.second));
    }
    return true;
}

void CCanRemote::updateDeviceKeyInPollReferenceList(const CCanDeviceAddress &oldAddress,
                                                    const CCanDeviceAddress &newAddress)
{
    if (oldAddress.key() == newAddress.key())
        return;
    // An entry already held under a new key stays; the moved one is dropped.
    for (const quint64 key : m_pollReferenceList.keysOfDevice(pollReferenceDeviceOf(quint64(oldAddress.key()) << 32))) {
        if (deviceKeyOf(key) == oldAddress.key())
            m_pollReferenceList.move(key, (key & 0xFFFFFFFFULL) | (quint64(newAddress.key()) << 32), false);
    }
}

void CCanRemote::removeObjectsOfPollReferences(const CRemId &remId)
{
    CCanLib::CLocker lock(m_canLib);
    const std::vector<quint64> keys = m_pollReferenceList.keysOfDevice(remId.id());
    for (const quint64 key : keys) {
        const auto it = m_pollReferenceList.find(key);
        if (it != m_pollReferenceList.end() && it->second->pollingCount != 0)
            m_canLib->activatePolling(key, CObject::PollOff);
    }
    // Under the same lock: no poll turn sees an object switched off and still listed.
    m_canLib->objectList().remove(keys);
}

void CCanRemote::removeDeviceFromPollReferenceList(const CRemId &remId)
{
    m_pollReferenceList.eraseDevice(remId.id());
}

quint64 CCanRemote::pollReferenceDeviceOf(quint64 key)
{
    return deviceKeyOf(key) & 0x1FF;
}

void CCanRemote::clearPollReferenceList()
{
    m_pollReferenceList.clear();
}

} // namespace quorvel::RemLib::CanLib
