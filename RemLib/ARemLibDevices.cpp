// The library object: system-wide device ids, adding, removing, moving and re-addressing
// devices, the relayed device signals and RemId conflicts over all modules.
#include "ARemLib.h"

#include "CanLib/CCanRemote.h"
#include "dataTypes/CDeviceIdManager.h"
#include "dataTypes/CRemIdTally.h"

#include <QMetaMethod>
#include <QSet>

namespace quorvel::RemLib {

namespace {

const QString VirtualInterface = QStringLiteral("IFC_Virtual");

// Runs fn with module's signals blocked and restores their state.
template<typename Fn>
auto silenced(ARemoteModule *module, Fn &&fn) -> decltype(fn())
{
    struct Restore
    {
        ARemoteModule *module;
        bool was;
        ~Restore() { module->blockSignals(was); }
    } restore { module, module->blockSignals(true) };
    return fn();
}

} // namespace

// --- ids ---

DeviceUniqueId ARemLib::translateDeviceId(DeviceUniqueId device) const
{
    return m_moduleDeviceManager->moduleDeviceKey(device).deviceId();
}

DeviceUniqueId ARemLib::translateModuleDeviceId(DeviceUniqueId localId,
                                                ARemoteModule *module) const
{
    return m_moduleDeviceManager->localDeviceId(CModuleDeviceKey(localId, module));
}

DeviceUniqueId ARemLib::allocateDeviceId() const
{
    // A preset id is taken only while it is free in the map as well.
    return m_moduleDeviceManager->newUniqueId(m_presetDeviceId);
}

bool ARemLib::containsDevice(const CRemId &remId) const
{
    return containsDevice(DeviceUniqueId(m_deviceIdManager->m_remIdMap.value(remId.id(), 0)));
}

QList<DeviceUniqueId> ARemLib::deviceIdList() const
{
    QList<DeviceUniqueId> ids;
    ids.reserve(m_deviceIdManager->m_remIdMap.size());
    for (const quint32 id : qAsConst(m_deviceIdManager->m_remIdMap))
        ids.append(DeviceUniqueId(id));
    return ids;
}

QList<quint16> ARemLib::remIds() const
{
    QList<quint16> ids;
    QSet<quint16> seen;
    for (ARemoteModule *module : m_remoteModules) {
        for (const quint16 id : module->remIds()) {
            if (!seen.contains(id)) {
                seen.insert(id);
                ids.append(id);
            }
        }
    }
    return ids;
}

void ARemLib::remIdRange(CRemId &lowest, CRemId &highest) const
{
    for (ARemoteModule *module : m_remoteModules) {
        CRemId low = lowest;
        CRemId high = highest;
        module->remIdRange(low, high);
        if (low.id() > lowest.id())
            lowest = low;
        if (high.id() < highest.id())
            highest = high;
    }
}

// --- adding and removing ---

int ARemLib::addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id)
{
    return addDevice(remId, info, id, QString());
}

int ARemLib::addDeviceAt(ARemoteModule *module, const CRemId &remId, const CDeviceInfo &info,
                         DeviceUniqueId requested, DeviceUniqueId &localId)
{
    const bool preset = requested != 0 && !m_deviceIdManager->m_deviceIdMap.contains(requested);
    m_presetDeviceId = preset ? requested : 0;
    const int answer = module->addDevice(remId, info, localId);
    m_presetDeviceId = 0;
    return answer;
}

int ARemLib::addDevice(const CRemId &remId, const CDeviceInfo &info, DeviceUniqueId &id,
                       const QString &moduleType)
{
    if (m_deviceIdManager->m_remIdMap.value(remId.id(), 0) != 0)
        return 1;
    ARemoteModule *selected = nullptr;
    if (!moduleType.isEmpty()) {
        selected = lookupModuleType(moduleType);
    } else {
        const QString preferred = preferredModuleType(CDeviceGuid(quint32(info.deviceType)));
        if (!preferred.isEmpty())
            selected = lookupModuleType(preferred);
    }

    const QList<ARemoteModule *> candidates
        = selected != nullptr ? QList<ARemoteModule *> { selected } : m_remoteModules;
    int answer = 1;
    ARemoteModule *asked = nullptr;
    DeviceUniqueId localId = 0;
    for (ARemoteModule *module : candidates) {
        // A RemId outside the CAN range can only belong to another network: the CAN module
        // would refuse it (with a warning) anyway.
        if (selected == nullptr && m_canRemote != nullptr && module == m_canRemote
            && !remId.isCanId())
            continue;
        asked = module;
        localId = 0;
        answer = addDeviceAt(module, remId, info, id, localId);
        if (answer <= 1)
            break;
    }
    if (localId != 0)
        id = translateModuleDeviceId(localId, asked);
    return answer;
}

bool ARemLib::removeDevice(DeviceUniqueId device)
{
    const CModuleDeviceKey key = m_moduleDeviceManager->moduleDeviceKey(device);
    if (key.deviceId() == 0 || key.remoteModule() == nullptr)
        return false;
    key.remoteModule()->removeDevice(key.deviceId());
    m_deviceIdManager->remove(device);
    return true;
}

void ARemLib::onRequestRemoveDevice(quint16 localId, ARemoteModule *module)
{
    if (module != nullptr && localId != 0 && m_remoteModules.contains(module))
        module->removeDevice(localId);
}

// --- a module's own device events ---

ARemoteModule *ARemLib::senderModule() const
{
    auto *module = qobject_cast<ARemoteModule *>(sender());
    return m_remoteModules.contains(module) ? module : nullptr;
}

DeviceUniqueId ARemLib::senderDeviceId(DeviceUniqueId localId) const
{
    ARemoteModule *module = senderModule();
    return module != nullptr ? translateModuleDeviceId(localId, module) : 0;
}

void ARemLib::onDeviceAdded(quint16 localId, const CDeviceInfo &info)
{
    ARemoteModule *module = senderModule();
    if (module == nullptr)
        return;
    const DeviceUniqueId held
        = DeviceUniqueId(m_deviceIdManager->m_remIdMap.value(info.remId.id(), 0));
    const CModuleDeviceKey heldKey = m_moduleDeviceManager->moduleDeviceKey(held);
    if (heldKey.remoteModule() != nullptr && heldKey.remoteModule() != module) {
        // The RemId belongs to a device of another module.
        CDeviceInfo other;
        heldKey.remoteModule()->deviceInfo(heldKey.deviceId(), other);
        const bool offlineAndFound = (other.source == DS_Offline && info.source == DS_Scan)
            || (other.source == DS_Scan && info.source == DS_Offline);
        if (other.deviceType == info.deviceType && offlineAndFound) {
            onDeviceRemoteModuleChanged(held, module, localId, info);
        } else {
            emit requestRemoveDevice(localId, module);
            if (other.deviceType != info.deviceType)
                emit deviceConflict(info.remId, DC_TypeConflict);
        }
        checkForOverallRemIdConflicts();
        return;
    }

    const DeviceUniqueId id = allocateDeviceId();
    m_moduleDeviceManager->insert(CModuleDeviceKey(localId, module), id);
    m_deviceIdManager->setRemId(info.remId, id);
    emit deviceAdded(id, info);
    checkForOverallRemIdConflicts();
}

void ARemLib::onDeviceRemoved(quint16 localId)
{
    ARemoteModule *module = senderModule();
    if (module == nullptr)
        return;
    const CModuleDeviceKey key(localId, module);
    const DeviceUniqueId id = m_moduleDeviceManager->localDeviceId(key);
    m_moduleDeviceManager->remove(key);
    emit deviceRemoved(id);
}

void ARemLib::onDeviceInterfaceChanged(quint16 localId, const QString &interfaceName)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit deviceInterfaceChanged(id, interfaceName);
}

void ARemLib::onDevicePresetCleared(quint16 localId, const QString &presetId)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit devicePresetCleared(id, presetId);
}

void ARemLib::onDevicePresetIdRead(quint16 localId, const QString &presetId, bool modified)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit devicePresetIdRead(id, presetId, modified);
}

void ARemLib::onDevicePresetLoaded(quint16 localId, const QString &presetId)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit devicePresetLoaded(id, presetId);
}

void ARemLib::onDevicePresetSaved(quint16 localId, const QString &presetId)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit devicePresetSaved(id, presetId);
}

void ARemLib::onDevicePropertyChanged(const RemoteDriver::CDeviceProperty &property)
{
    if (const DeviceUniqueId id = senderDeviceId(property.deviceId())) {
        RemoteDriver::CDeviceProperty copy(property);
        copy.setDeviceId(id);
        emit devicePropertyChanged(copy);
    }
}

void ARemLib::onDevicePropertyWriteFailed(const RemoteDriver::CDeviceProperty &property,
                                          int status, const QString &reason)
{
    if (const DeviceUniqueId id = senderDeviceId(property.deviceId())) {
        RemoteDriver::CDeviceProperty copy(property);
        copy.setDeviceId(id);
        emit devicePropertyWriteFailed(copy, status, reason);
    }
}

void ARemLib::onDeviceSourceChanged(quint16 localId, const CDeviceInfo &info,
                                    DeviceSource oldSource)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit deviceSourceChanged(id, info, oldSource);
}

void ARemLib::onDeviceSourceChanging(quint16 localId, const CDeviceInfo &info,
                                     DeviceSource newSource, bool &accept)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit deviceSourceChanging(id, info, newSource, accept);
}

void ARemLib::onDeviceSpeakerChanged(quint16 localId, int channel, quint16 newSpeakerId,
                                     quint16 oldSpeakerId)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit deviceSpeakerChanged(id, channel, newSpeakerId, oldSpeakerId);
}

void ARemLib::onDeviceSpeakerChanging(quint16 localId, int channel, quint16 newSpeakerId,
                                      quint16 oldSpeakerId)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit deviceSpeakerChanging(id, channel, newSpeakerId, oldSpeakerId);
}

void ARemLib::onDeviceTimeout(quint16 localId, bool timeout, int seconds)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit deviceTimeout(id, timeout, seconds);
}

void ARemLib::onDeviceConnectFailure(quint16 localId, DeviceConnectFailure failure)
{
    if (const DeviceUniqueId id = senderDeviceId(localId))
        emit deviceConnectFailure(id, failure);
}

// --- moves between modules ---

void ARemLib::releaseReferences(ARemoteModule *module, const PropertyInfoList &properties)
{
    for (const auto &entry : properties) {
        for (int i = 0; i < entry.second.pollingCount; ++i)
            module->setDevicePropertyPolling(PM_Off, entry.first);
        for (int i = 0; i < entry.second.monitorCount; ++i)
            module->monitorDeviceProperty(false, entry.first);
    }
}

void ARemLib::remakeReferences(ARemoteModule *module, DeviceUniqueId localId,
                               PropertyInfoList properties)
{
    for (auto &entry : properties) {
        entry.first.setDeviceId(localId);
        for (int i = 0; i < entry.second.monitorCount; ++i)
            module->monitorDeviceProperty(true, entry.first);
        for (int i = 0; i < entry.second.pollingCount; ++i)
            module->setDevicePropertyPolling(PM_Cyclic, entry.first);
    }
}

void ARemLib::onDeviceRemoteModuleChanged(const quint16 &id, ARemoteModule *newModule,
                                          const quint16 &newLocalId, const CDeviceInfo &info)
{
    const CModuleDeviceKey key = m_moduleDeviceManager->moduleDeviceKey(id);
    ARemoteModule *oldModule = key.remoteModule();
    if (newModule == nullptr || oldModule == nullptr || oldModule == newModule)
        return;

    CDeviceInfo oldInfo;
    oldModule->deviceInfo(key.deviceId(), oldInfo);
    PropertyInfoList properties;
    oldModule->listMonitorDevicePropertyInfo(key.deviceId(), properties);
    releaseReferences(oldModule, properties);
    silenced(oldModule, [&] { return oldModule->removeDevice(key.deviceId()); });
    m_moduleDeviceManager->setModuleDeviceKey(id, CModuleDeviceKey(newLocalId, newModule));

    const bool typeDiffers = oldInfo.deviceType != info.deviceType;
    if (oldInfo.guidVersion != info.guidVersion) {
        DeviceConflicts conflicts = DC_GuidVersionConflict;
        if (typeDiffers)
            conflicts |= DC_TypeConflict;
        emit deviceConflict(info.remId, conflicts);
    } else if (typeDiffers) {
        emit deviceConflict(info.remId, DC_TypeConflict);
    }
    if (oldInfo.source != info.source) {
        bool accept = true; // the answer is not used: the device has moved already
        emit deviceSourceChanging(id, oldInfo, info.source, accept);
        emit deviceSourceChanged(id, info, oldInfo.source);
    }
    if (oldInfo.interfaceName != info.interfaceName)
        emit deviceInterfaceChanged(id, info.interfaceName);
    remakeReferences(newModule, newLocalId, properties);
}

int ARemLib::moveDeviceToRemoteModule(const quint16 &id, ARemoteModule *target)
{
    const CModuleDeviceKey key = m_moduleDeviceManager->moduleDeviceKey(id);
    ARemoteModule *owner = key.remoteModule();
    const DeviceUniqueId localId = key.deviceId();
    if (target == nullptr || localId == 0 || owner == nullptr || !owner->containsDevice(localId))
        return 1;
    if (owner == target)
        return 3;

    CDeviceInfo info;
    owner->deviceInfo(localId, info);
    QList<QPair<int, SpeakerId>> speakers;
    owner->listCurrentDeviceSpeakerSetups(localId, speakers);
    PropertyInfoList properties;
    owner->listMonitorDevicePropertyInfo(localId, properties);

    const bool wasVirtual = info.interfaceName == VirtualInterface;
    CDeviceInfo offline(info);
    offline.source = DS_Offline;
    offline.interfaceName = VirtualInterface;
    offline.brokenFirmwareUpdate = false;
    offline.guidVersion = 0;

    // The target takes the device first: when it refuses, nothing has changed at the owner.
    DeviceUniqueId newLocalId = 0;
    const int added = silenced(target, [&] {
        return target->addDevice(info.remId, offline, newLocalId);
    });
    if (added > 1 || newLocalId == 0)
        return 1;

    releaseReferences(owner, properties);
    silenced(owner, [&] { return owner->removeDevice(localId); });
    m_moduleDeviceManager->setModuleDeviceKey(id, CModuleDeviceKey(newLocalId, target));
    for (const auto &speaker : qAsConst(speakers))
        target->addSpeaker(newLocalId, speaker.first, speaker.second);
    remakeReferences(target, newLocalId, properties);
    if (!wasVirtual)
        emit deviceInterfaceChanged(id, VirtualInterface);
    return 0;
}

int ARemLib::replaceRemId(DeviceUniqueId device, const CRemId &remId)
{
    CModuleDeviceKey key = m_moduleDeviceManager->moduleDeviceKey(device);
    if (key.deviceId() == 0 || key.remoteModule() == nullptr)
        return 1;
    if (!remId.isValidId() || remId.isBroadcastId())
        return 3;
    if (m_deviceIdManager->m_remIdMap.value(remId.id(), 0) != 0)
        return 2;

    const auto carries = [&remId](ARemoteModule *module) {
        CRemId lowest(0, 0);
        CRemId highest(99, 63);
        module->remIdRange(lowest, highest);
        return remId.id() >= lowest.id() && remId.id() <= highest.id();
    };
    if (!carries(key.remoteModule())) {
        for (ARemoteModule *module : qAsConst(m_remoteModules)) {
            if (module != key.remoteModule() && carries(module)) {
                moveDeviceToRemoteModule(device, module);
                key = m_moduleDeviceManager->moduleDeviceKey(device);
                break;
            }
        }
    }

    const int answer = key.remoteModule()->replaceRemId(key.deviceId(), remId);
    if (answer == 0) {
        m_deviceIdManager->remove(device);
        m_deviceIdManager->setRemId(remId, device);
    }
    return answer;
}

// --- RemId conflicts over all modules ---

bool ARemLib::remIdTallyComplete() const
{
    for (const ARemoteModule *module : m_remoteModules) {
        if (module->remIdTally() != m_remIdTally.get())
            return false;
    }
    return true;
}

int ARemLib::detectOverallRemIdConflicts(QList<QPair<quint16, int>> &list) const
{
    if (m_remoteModules.size() < 2)
        return 0;
    // The tally answers "none" at once; the list in its order comes from the walk below.
    if (m_remIdTally && remIdTallyComplete() && m_remIdTally->sharedCount() == 0)
        return 0;
    QHash<quint16, int> counts;
    QList<quint16> order;
    for (ARemoteModule *module : m_remoteModules) {
        for (const quint16 remId : module->foundRemIds()) {
            int &count = counts[remId];
            if (count++ == 0)
                order.append(remId);
        }
    }
    int sum = 0;
    for (const quint16 remId : qAsConst(order)) {
        const int count = counts.value(remId);
        if (count >= 2) {
            list.append(qMakePair(remId, count));
            sum += count;
        }
    }
    return sum;
}

int ARemLib::checkForOverallRemIdConflicts()
{
    QList<QPair<quint16, int>> list;
    const int sum = detectOverallRemIdConflicts(list);
    if (sum == 0)
        return 0;
    // The receiver owns the vector: without one (or with signals blocked) none is made.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&ARemLib::overallRemIdConflicts);
    if (signalsBlocked() || !isSignalConnected(signal))
        return sum;
    Q_ASSERT_X(receivers(SIGNAL(overallRemIdConflicts(QVector<quint32> *))) == 1,
               "ARemLib::checkForOverallRemIdConflicts",
               "overallRemIdConflicts hands its vector to exactly one receiver");
    auto *remIds = new QVector<quint32>;
    remIds->reserve(list.size());
    for (const auto &entry : qAsConst(list))
        remIds->append((quint32(entry.first) << 16) | (quint32(entry.second) & 0xFFFF));
    emit overallRemIdConflicts(remIds);
    return sum;
}

} // namespace quorvel::RemLib
