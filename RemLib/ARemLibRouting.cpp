// The library object: calls routed by device id and by maker code, calls asked of every
// module, polling and the stored device-scan and CAN settings.
#include "ARemLib.h"

#include "CanLib/CCanRemote.h"
#include "DeviceEntries.h"

#include <algorithm>

namespace quorvel::RemLib {

namespace {

using Key = ARemLib::CModuleDeviceKey;
using RemoteDriver::CDeviceProperty;
using CoreLib::DataTypes::CDevicePropertyKey;

// Calls fn(module, localId) at the owner of a system-wide id; unmapped when there is none.
template<typename R, typename Fn>
R atOwner(const ARemLib::CModuleDeviceManager &map, DeviceUniqueId id, R unmapped, Fn &&fn)
{
    const Key key = map.moduleDeviceKey(id);
    if (key.deviceId() == 0 || key.remoteModule() == nullptr)
        return unmapped;
    return fn(key.remoteModule(), key.deviceId());
}

using DeviceEntries::deviceOf;
using DeviceEntries::PollEntry;
using DeviceEntries::withId;

// Calls fn(module, the module's own id, index of the run's first entry, end of the run) for
// each run of one device's entries; a device that is not mapped is left out.
template<typename Entries, typename Fn>
void forEachMappedRun(const ARemLib::CModuleDeviceManager &map, const Entries &entries, Fn &&fn)
{
    for (int first = 0; first < entries.size();) {
        const DeviceUniqueId device = deviceOf(entries.at(first));
        int end = first + 1;
        while (end < entries.size() && deviceOf(entries.at(end)) == device)
            ++end;
        const Key key = map.moduleDeviceKey(device);
        if (key.deviceId() != 0 && key.remoteModule() != nullptr)
            fn(key.remoteModule(), key.deviceId(), first, end);
        first = end;
    }
}

// Hands each run of one device's entries to its module in one call with the module's own id
// beside it: fn(module, the module's own id, index of the run's first entry, the run). The
// caller's list itself when it is one device's (no copy of each entry, its ids left as the
// caller's); a run of a longer list as copies under that id. A device that is not mapped is
// left out.
template<typename Entries, typename Fn>
void forEachDeviceRun(const ARemLib::CModuleDeviceManager &map, const Entries &entries, Fn &&fn)
{
    Entries run;
    forEachMappedRun(map, entries, [&](ARemoteModule *module, DeviceUniqueId moduleId, int first, int end) {
        if (first == 0 && end == entries.size()) {
            fn(module, moduleId, first, entries);
            return;
        }
        run.clear();
        run.reserve(end - first);
        for (int i = first; i < end; ++i)
            run.append(withId(entries.at(i), moduleId));
        fn(module, moduleId, first, run);
    });
}

// The lowest level, starting from Developer; Standard without modules.
template<typename Fn>
EAccessLevel lowestLevel(const QList<ARemoteModule *> &modules, Fn &&levelOf)
{
    if (modules.isEmpty())
        return EAccessLevel::Standard;
    qint32 lowest = qint32(EAccessLevel::Developer);
    for (ARemoteModule *module : modules)
        lowest = std::min(lowest, qint32(levelOf(module)));
    return EAccessLevel(lowest);
}

} // namespace

// --- routed by device id ---

bool ARemLib::clearDevicePreset(DeviceUniqueId device, const QString &presetId)
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->clearDevicePreset(l, presetId);
    });
}

bool ARemLib::loadDevicePreset(DeviceUniqueId device, const QString &presetId,
                               const QString &backupPresetId)
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->loadDevicePreset(l, presetId, backupPresetId);
    });
}

bool ARemLib::readCurrentDevicePresetId(DeviceUniqueId device)
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->readCurrentDevicePresetId(l);
    });
}

bool ARemLib::saveDevicePreset(DeviceUniqueId device, const QString &presetId)
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->saveDevicePreset(l, presetId);
    });
}

bool ARemLib::containsDevice(DeviceUniqueId device) const
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->containsDevice(l);
    });
}

bool ARemLib::deviceInfo(DeviceUniqueId device, CDeviceInfo &info) const
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->deviceInfo(l, info);
    });
}

bool ARemLib::deviceReset(DeviceUniqueId device)
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->deviceReset(l);
    });
}

bool ARemLib::deviceWink(DeviceUniqueId device, bool on, int seconds)
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->deviceWink(l, on, seconds);
    });
}

bool ARemLib::objectReset(DeviceUniqueId device, ObjectResetType type, int channel)
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->objectReset(l, type, channel);
    });
}

bool ARemLib::rebootDevice(DeviceUniqueId device)
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->rebootDevice(l);
    });
}

bool ARemLib::setClock(DeviceUniqueId device, const QDateTime &dateTime)
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->setClock(l, dateTime);
    });
}

int ARemLib::deviceChannelCount(DeviceUniqueId device) const
{
    return atOwner(*m_moduleDeviceManager, device, -1, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->deviceChannelCount(l);
    });
}

DeviceCommunication ARemLib::deviceCommunication(DeviceUniqueId device) const
{
    return atOwner(*m_moduleDeviceManager, device, DeviceCommunication(-1),
                   [&](ARemoteModule *m, DeviceUniqueId l) { return m->deviceCommunication(l); });
}

DeviceCommunication ARemLib::setDeviceCommunication(DeviceUniqueId device,
                                                    DeviceCommunication value)
{
    return atOwner(*m_moduleDeviceManager, device, DeviceCommunication(-1),
                   [&](ARemoteModule *m, DeviceUniqueId l) {
                       return m->setDeviceCommunication(l, value);
                   });
}

ARemoteModule::CDeviceGuid ARemLib::deviceGUID(DeviceUniqueId device) const
{
    return atOwner(*m_moduleDeviceManager, device, CDeviceGuid(),
                   [&](ARemoteModule *m, DeviceUniqueId l) { return m->deviceGUID(l); });
}

DeviceState ARemLib::deviceState(DeviceUniqueId device) const
{
    return atOwner(*m_moduleDeviceManager, device, DeviceState(DST_Error),
                   [&](ARemoteModule *m, DeviceUniqueId l) { return m->deviceState(l); });
}

int ARemLib::setRemId(DeviceUniqueId device, const CRemId &remId, bool send)
{
    return atOwner(*m_moduleDeviceManager, device, 4, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->setRemId(l, remId, send);
    });
}

bool ARemLib::containsDeviceProperty(const CDevicePropertyKey &key) const
{
    return atOwner(*m_moduleDeviceManager, key.deviceId(), false,
                   [&](ARemoteModule *m, DeviceUniqueId l) {
                       return m->containsDeviceProperty(withId(key, l));
                   });
}

QVariant ARemLib::deviceProperty(const CDevicePropertyKey &key, SpeakerId speaker,
                                 quint32 *state) const
{
    return atOwner(*m_moduleDeviceManager, key.deviceId(), QVariant(),
                   [&](ARemoteModule *m, DeviceUniqueId l) {
                       return m->deviceProperty(withId(key, l), speaker, state);
                   });
}

bool ARemLib::devicePropertyEx(DeviceUniqueId device, const QString &propertyName, int &flags,
                               int &number, QString &unit) const
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->devicePropertyEx(l, propertyName, flags, number, unit);
    });
}

bool ARemLib::devicePropertyRange(const CDeviceProperty &property, QVariant &min, QVariant &max,
                                  QVariant &step)
{
    return atOwner(*m_moduleDeviceManager, property.deviceId(), false,
                   [&](ARemoteModule *m, DeviceUniqueId l) {
                       return m->devicePropertyRange(withId(property, l), min, max, step);
                   });
}

bool ARemLib::setDeviceProperty(const CDevicePropertyKey &key, const QVariant &value)
{
    return atOwner(*m_moduleDeviceManager, key.deviceId(), false,
                   [&](ARemoteModule *m, DeviceUniqueId l) {
                       return m->setDeviceProperty(withId(key, l), value);
                   });
}

bool ARemLib::monitorDeviceProperty(bool on, const CDeviceProperty &property)
{
    return atOwner(*m_moduleDeviceManager, property.deviceId(), false,
                   [&](ARemoteModule *m, DeviceUniqueId l) {
                       return m->monitorDeviceProperty(on, withId(property, l));
                   });
}

QVector<bool> ARemLib::monitorDeviceProperties(bool on, const QList<CDeviceProperty> &properties)
{
    QVector<bool> answers(properties.size(), false);
    forEachDeviceRun(*m_moduleDeviceManager, properties,
                     [&](ARemoteModule *m, DeviceUniqueId local, int first, const QList<CDeviceProperty> &run) {
                         const QVector<bool> taken = m->monitorDevicePropertiesOf(on, local, run);
                         for (int i = 0; i < taken.size() && i < run.size(); ++i)
                             answers[first + i] = taken.at(i);
                     });
    return answers;
}

QVector<bool> ARemLib::monitorDevicePropertiesInfo(const QList<CDeviceProperty> &properties,
                                                   QVector<CMonitorPropertyInfo> &infos)
{
    QVector<bool> answers(properties.size(), false);
    infos.fill(CMonitorPropertyInfo(), properties.size());
    QVector<CMonitorPropertyInfo> counts;
    forEachDeviceRun(*m_moduleDeviceManager, properties,
                     [&](ARemoteModule *m, DeviceUniqueId local, int first, const QList<CDeviceProperty> &run) {
                         const QVector<bool> known = m->monitorDevicePropertiesInfoOf(local, run, counts);
                         for (int i = 0; i < known.size() && i < counts.size() && i < run.size(); ++i) {
                             answers[first + i] = known.at(i);
                             infos[first + i] = counts.at(i);
                         }
                     });
    return answers;
}

bool ARemLib::monitorDevicePropertyInfo(const CDeviceProperty &property,
                                        CMonitorPropertyInfo &info)
{
    return atOwner(*m_moduleDeviceManager, property.deviceId(), false,
                   [&](ARemoteModule *m, DeviceUniqueId l) {
                       return m->monitorDevicePropertyInfo(withId(property, l), info);
                   });
}

bool ARemLib::setDevicePropertyPolling(PollingMode mode, const CDeviceProperty &property)
{
    // The key form with speaker 1.
    return atOwner(*m_moduleDeviceManager, property.deviceId(), false,
                   [&](ARemoteModule *m, DeviceUniqueId l) {
                       return m->setDevicePropertyPolling(mode, withId(property.key(), l), 1);
                   });
}

bool ARemLib::setDevicePropertyPolling(PollingMode mode, const CDevicePropertyKey &key,
                                       SpeakerId speaker)
{
    return atOwner(*m_moduleDeviceManager, key.deviceId(), false,
                   [&](ARemoteModule *m, DeviceUniqueId l) {
                       return m->setDevicePropertyPolling(mode, withId(key, l), speaker);
                   });
}

QVector<bool> ARemLib::setDevicePropertiesPolling(PollingMode mode, const PropertyPollList &polls)
{
    QVector<bool> answers(polls.size(), false);
    forEachDeviceRun(*m_moduleDeviceManager, polls,
                     [&](ARemoteModule *m, DeviceUniqueId local, int first, const PropertyPollList &run) {
                         const QVector<bool> taken = m->setDevicePropertiesPollingOf(mode, local, run);
                         for (int i = 0; i < taken.size() && i < run.size(); ++i)
                             answers[first + i] = taken.at(i);
                     });
    return answers;
}

QVector<bool> ARemLib::takeDeviceProperties(PollingMode mode, const PropertyTakeList &takes)
{
    QVector<bool> answers(takes.size(), false);
    forEachDeviceRun(*m_moduleDeviceManager, takes,
                     [&](ARemoteModule *m, DeviceUniqueId local, int first, const PropertyTakeList &run) {
                         const QVector<bool> taken = m->takeDevicePropertiesOf(mode, local, run);
                         for (int i = 0; i < taken.size() && i < run.size(); ++i)
                             answers[first + i] = taken.at(i);
                     });
    return answers;
}

bool ARemLib::forceDevicePropertyChanged(const CDeviceProperty &property)
{
    const RemoteDriver::ValidMembers keyMembers = RemoteDriver::ValidDeviceId
        | RemoteDriver::ValidUniqueName | RemoteDriver::ValidDeviceChannel
        | RemoteDriver::ValidRecord;
    if ((property.validMembers() & keyMembers) != keyMembers)
        return false;
    return atOwner(*m_moduleDeviceManager, property.deviceId(), false,
                   [&](ARemoteModule *m, DeviceUniqueId l) {
                       return m->forceDevicePropertyChanged(withId(property, l));
                   });
}

bool ARemLib::isDevicePropertySupported(DeviceUniqueId device, SpeakerId speaker,
                                        const QString &name) const
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->isDevicePropertySupported(l, speaker, name);
    });
}

bool ARemLib::listMonitorDevicePropertyInfo(DeviceUniqueId device, PropertyInfoList &list) const
{
    // What the module appends leaves with the system-wide id.
    const int first = list.size();
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        const bool ok = m->listMonitorDevicePropertyInfo(l, list);
        for (int i = first; i < list.size(); ++i)
            list[i].first.setDeviceId(device);
        return ok;
    });
}

int ARemLib::addSpeaker(DeviceUniqueId device, int channel, SpeakerId speaker)
{
    return atOwner(*m_moduleDeviceManager, device, 1, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->addSpeaker(l, channel, speaker);
    });
}

bool ARemLib::isSpeakerSupportedByDevice(DeviceUniqueId device, SpeakerId speaker) const
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->isSpeakerSupportedByDevice(l, speaker);
    });
}

bool ARemLib::listCurrentDeviceSpeakerSetups(DeviceUniqueId device,
                                             QList<QPair<int, SpeakerId>> &list)
{
    return atOwner(*m_moduleDeviceManager, device, false, [&](ARemoteModule *m, DeviceUniqueId l) {
        return m->listCurrentDeviceSpeakerSetups(l, list);
    });
}

SpeakerId ARemLib::speakerId(DeviceUniqueId device, int channel) const
{
    return atOwner(*m_moduleDeviceManager, device, SpeakerId(0),
                   [&](ARemoteModule *m, DeviceUniqueId l) { return m->speakerId(l, channel); });
}

// --- routed by maker code ---

int ARemLib::deviceChannelCount(const CDeviceGuid &guid) const
{
    ARemoteModule *module = lookupCompanyCode(guid.makerCode());
    return module != nullptr ? module->deviceChannelCount(guid) : -1;
}

bool ARemLib::isDevicePropertySupported(const CDeviceGuid &guid, SpeakerId speaker,
                                        const QString &name) const
{
    ARemoteModule *module = lookupCompanyCode(guid.makerCode());
    return module != nullptr && module->isDevicePropertySupported(guid, speaker, name);
}

void ARemLib::listPropertiesForControls(RemoteControlType type, QStringList &list,
                                        const CDeviceGuid &guid, SpeakerId speaker,
                                        int channel) const
{
    if (ARemoteModule *module = lookupCompanyCode(guid.makerCode()))
        module->listPropertiesForControls(type, list, guid, speaker, channel);
}

// --- asked of every module ---

int ARemLib::deviceCount() const
{
    int count = 0;
    for (ARemoteModule *module : m_remoteModules)
        count += module->deviceCount();
    return count;
}

QList<CDeviceInfo> ARemLib::deviceInfoList() const
{
    QList<CDeviceInfo> list;
    for (ARemoteModule *module : m_remoteModules)
        list += module->deviceInfoList();
    return list;
}

QList<ARemoteModule::CRemId> ARemLib::deviceList() const
{
    QList<CRemId> list;
    for (ARemoteModule *module : m_remoteModules)
        list += module->deviceList();
    return list;
}

int ARemLib::addressConflictedDevices(QList<QPair<quint16, int>> &list) const
{
    int sum = 0;
    for (ARemoteModule *module : m_remoteModules)
        sum += module->addressConflictedDevices(list);
    return sum;
}

bool ARemLib::deviceWink(const CRemId &remId, bool on, int seconds)
{
    bool any = false;
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        any = module->deviceWink(remId, on, seconds) || any;
    return any;
}

EAccessLevel ARemLib::deviceAccessLevel() const
{
    return lowestLevel(m_remoteModules, [](ARemoteModule *m) { return m->deviceAccessLevel(); });
}

EAccessLevel ARemLib::setDeviceAccessLevel(EAccessLevel level)
{
    return lowestLevel(m_remoteModules,
                       [level](ARemoteModule *m) { return m->setDeviceAccessLevel(level); });
}

bool ARemLib::enumMonitorDevicePropertyInfo(PropertyInfoList &list)
{
    for (ARemoteModule *module : qAsConst(m_remoteModules)) {
        PropertyInfoList own;
        if (!module->enumMonitorDevicePropertyInfo(own))
            return false;
        for (auto &entry : own)
            entry.first.setDeviceId(translateModuleDeviceId(entry.first.deviceId(), module));
        list += own;
    }
    return true;
}

bool ARemLib::controlFunctionInfo(RemoteControlType type, const QString &function,
                                  CControlFunctionInfo &info) const
{
    return std::any_of(m_remoteModules.cbegin(), m_remoteModules.cend(), [&](ARemoteModule *m) {
        return m->controlFunctionInfo(type, function, info);
    });
}

bool ARemLib::listControlTypesForFunction(const QString &function,
                                          QList<RemoteControlType> &types) const
{
    return std::any_of(m_remoteModules.cbegin(), m_remoteModules.cend(), [&](ARemoteModule *m) {
        return m->listControlTypesForFunction(function, types);
    });
}

void ARemLib::scanDevices()
{
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        module->scanDevices();
}

void ARemLib::scanForFirmwareUpdateBrokenDevices()
{
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        module->scanForFirmwareUpdateBrokenDevices();
}

// --- polling ---

bool ARemLib::isPollOptimized() const
{
    return m_canRemote != nullptr && m_canRemote->isPollOptimized();
}

void ARemLib::setPollOptimized(bool on)
{
    if (m_canRemote != nullptr)
        m_canRemote->setPollOptimized(on);
}

int ARemLib::startPolling()
{
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        module->startPolling();
    return ++m_pollingRefs;
}

int ARemLib::stopPolling(bool all)
{
    if (m_pollingRefs <= 0)
        return m_pollingRefs;
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        module->stopPolling(all);
    m_pollingRefs = all ? 0 : m_pollingRefs - 1;
    return m_pollingRefs;
}

int ARemLib::pollingRefs() const
{
    return m_pollingRefs;
}

// --- stored settings ---

template<typename T>
void ARemLib::storeAndPass(T &stored, T value, void (ARemoteModule::*setter)(T))
{
    if (stored == value)
        return;
    stored = value;
    for (ARemoteModule *module : qAsConst(m_remoteModules))
        (module->*setter)(value);
}

void ARemLib::setDeviceAutoScanning(bool on)
{
    storeAndPass(m_deviceAutoScanning, on, &ARemoteModule::setDeviceAutoScanning);
}

void ARemLib::setDeviceAutoScanningStreaming(bool on)
{
    storeAndPass(m_deviceAutoScanningStreaming, on, &ARemoteModule::setDeviceAutoScanningStreaming);
}

void ARemLib::setDeviceScanInterval(int seconds)
{
    storeAndPass(m_deviceScanInterval, seconds, &ARemoteModule::setDeviceScanInterval);
}

void ARemLib::setDeviceScanIntervalStreaming(int seconds)
{
    storeAndPass(m_deviceScanIntervalStreaming, seconds,
                 &ARemoteModule::setDeviceScanIntervalStreaming);
}

void ARemLib::setCanDataRate(CanDataRate rate)
{
    storeAndPass(m_canDataRate, rate, &ARemoteModule::setCanDataRate);
}

void ARemLib::setMasterId(CanMaster master)
{
    storeAndPass(m_masterId, master, &ARemoteModule::setMasterId);
}

int ARemLib::deviceScanInterval() const { return m_deviceScanInterval; }
int ARemLib::deviceScanIntervalStreaming() const { return m_deviceScanIntervalStreaming; }
bool ARemLib::isDeviceAutoScanning() const { return m_deviceAutoScanning; }
bool ARemLib::isDeviceAutoScanningStreaming() const { return m_deviceAutoScanningStreaming; }
CanDataRate ARemLib::canDataRate() const { return m_canDataRate; }
CanMaster ARemLib::masterId() const { return m_masterId; }

} // namespace quorvel::RemLib
