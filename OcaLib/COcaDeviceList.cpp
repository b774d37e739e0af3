#include "COcaDeviceList.h"

#include "COcaLib.h"

#include "CRemoteDriver.h"
#include "OcaCommandHandlerController.h"

#include <QThread>

#include <algorithm>

namespace quorvel::RemLib::OcaLib {

using CoreLib::DataTypes::CDeviceGuid;
using CoreLib::DataTypes::CRemId;

namespace {
// Notifications per dispatch run (every 1 ms): a device streaming meters can change faster
// than the main thread should report, and whatever waits is folded into one change.
// Answers are not counted: each one is a completion this thread has already run.
constexpr int NotificationsPerRun = 2;

quint8 modelByte(quint32 guid)
{
    return quint8(guid & 0xFF);
}
quint8 versionByte(quint32 guid)
{
    return quint8((guid >> 8) & 0xFF);
}
unsigned int remIdKey(const COcaDeviceAddress &address)
{
    return address.remId() & 0x3FFF;
}
} // namespace

// --- dispatch table

quint64 COcaDeviceList::CDispatchTable::slot(quint64 key)
{
    // A bijective mix: the key's fields (device id and object number bits) would otherwise
    // fold into the same few hash values and chain the set's buckets.
    key ^= key >> 30;
    key *= 0xBF58476D1CE4E5B9ULL;
    key ^= key >> 27;
    key *= 0x94D049BB133111EBULL;
    return key ^ (key >> 31);
}

std::size_t COcaDeviceList::CDispatchTable::find(quint64 setKey) const
{
    const std::size_t mask = m_keys.size() - 1;
    std::size_t at = std::size_t(setKey) & mask;
    while (m_keys[at] != 0 && m_keys[at] != setKey) {
        at = (at + 1) & mask;
    }
    return at;
}

void COcaDeviceList::CDispatchTable::grow()
{
    std::vector<quint64> keys(std::max<std::size_t>(64, m_keys.size() * 2), 0);
    std::vector<quint8> origins(keys.size(), 0);
    keys.swap(m_keys);
    origins.swap(m_origins);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i] != 0) {
            const std::size_t at = find(keys[i]);
            m_keys[at] = keys[i];
            m_origins[at] = origins[i];
        }
    }
}

void COcaDeviceList::CDispatchTable::insert(quint64 setKey, Origin origin)
{
    if (2 * (m_count + 1) > m_keys.size()) {
        grow();
    }
    const std::size_t at = find(setKey);
    m_keys[at] = setKey;
    m_origins[at] = quint8(origin);
    ++m_count;
}

void COcaDeviceList::CDispatchTable::erase(std::size_t at)
{
    // Backward shift: each key of the run after the freed place that would be found from
    // there on moves into it, so that no probe stops early and no marker of a removed key
    // stays behind.
    const std::size_t mask = m_keys.size() - 1;
    std::size_t hole = at;
    for (std::size_t next = (hole + 1) & mask; m_keys[next] != 0; next = (next + 1) & mask) {
        const std::size_t home = std::size_t(m_keys[next]) & mask;
        // Moves when its home is not in the cyclic range (hole, next].
        if (((next - home) & mask) >= ((next - hole) & mask)) {
            m_keys[hole] = m_keys[next];
            m_origins[hole] = m_origins[next];
            hole = next;
        }
    }
    m_keys[hole] = 0;
    m_origins[hole] = 0;
    --m_count;
}

bool COcaDeviceList::CDispatchTable::push(quint64 key, Origin origin)
{
    if (key == 0) {
        return false;
    }
    QMutexLocker locker(&m_mutex);
    bool first = false;
    const quint64 setKey = slot(key);
    const std::size_t at = m_keys.empty() ? 0 : find(setKey);
    if (!m_keys.empty() && m_keys[at] == setKey) {
        if (Origin(m_origins[at]) == origin || origin == Notification) {
            return false;
        }
        --m_pending[Notification];
        m_origins[at] = quint8(Answer);
    } else {
        insert(setKey, origin);
        first = m_count == 1;
    }
    m_order[origin].append(key);
    ++m_pending[origin];
    return first;
}

quint64 COcaDeviceList::CDispatchTable::pop(Origin origin)
{
    QMutexLocker locker(&m_mutex);
    QList<quint64> &order = m_order[origin];
    while (!order.isEmpty()) {
        const quint64 key = order.takeFirst();
        const quint64 setKey = slot(key);
        const std::size_t at = find(setKey);
        if (m_keys[at] == setKey && Origin(m_origins[at]) == origin) {
            erase(at);
            --m_pending[origin];
            return key;
        }
    }
    return 0;
}

int COcaDeviceList::CDispatchTable::size() const
{
    QMutexLocker locker(&m_mutex);
    return int(m_count);
}

int COcaDeviceList::CDispatchTable::size(Origin origin) const
{
    QMutexLocker locker(&m_mutex);
    return m_pending[origin];
}

// --- list

COcaDeviceList::COcaDeviceList(COcaDriver *driver, QObject *parent)
    : QObject(parent)
    , m_driver(driver)
{
    registerOcaLibMetaTypes();
    m_dispatchTimer.setInterval(1);
    connect(&m_dispatchTimer, &QTimer::timeout, this, &COcaDeviceList::onDispatchRx);
}

COcaDeviceList::~COcaDeviceList()
{
    destroyDeviceConnectThread();
    COcaLibLock lock;
    for (AOcaDevice *listed : qAsConst(m_byId)) {
        listed->disconnectFromDevice();
        delete listed;
    }
    m_byId.clear();
    m_byAddress.clear();
    m_byRemId.clear();
    clearConflicts();
    m_bySession.clear();
}

int COcaDeviceList::add(const COcaDeviceAddress &address, const COcaDeviceIdent &ident,
                        DeviceUniqueId &deviceId, OcaDeviceSource source)
{
    if (AOcaDevice *listed = m_byAddress.value(address.addressKey(), nullptr)) {
        if (!listed->states().testFlag(OcaDeviceTimedOut)) {
            // The same live device reported again refreshes it; anything else is a conflict.
            if (listed->hasIdent() && listed->ident().m_ipAddress == ident.m_ipAddress &&
                listed->ident().m_guid == ident.m_guid &&
                listed->ident().m_serialNumber == ident.m_serialNumber) {
                refreshIdent(listed, ident);
                listed->setServiceSeen(true);
                return 0;
            }
            AOcaDevice *conflict =
                AOcaDevice::createObject(address, ident, m_driver.data(), nullptr);
            if (conflict == nullptr) {
                return 3;
            }
            m_conflicts.insert(conflict);
            emit requestDeviceConnect(ident.m_ipAddress);
            emit deviceAddressConflict(listed->deviceId(),
                                       addressConflictCount(listed->deviceId()));
            return 1;
        }
        deviceId = listed->deviceId();
        if (!listed->hasIdent()) {
            listed->setIdent(ident);
        }
        if (modelByte(ident.m_guid) != modelByte(listed->ident().m_guid)) {
            return typeConflict(listed, address, ident);
        }
        refreshIdent(listed, ident);
        if (listed->states().testFlag(OcaDeviceTimedOut) && listed->sessionId() == 0 &&
            (listed->source() == OcaDeviceSourceFound ||
             listed->source() == OcaDeviceSourceConnected)) {
            emit requestDeviceConnect(listed->deviceId());
        }
        listed->setTimeout(false);
        emit deviceConflictClear(listed->deviceId(), ident.m_guid);
        return 0;
    }

    if (AOcaDevice *listed = m_byRemId.value(ident.m_remId.id() & 0x3FFF, nullptr)) {
        deviceId = listed->deviceId();
        if (!listed->hasIdent()) {
            listed->setIdent(ident);
        }
        if (modelByte(ident.m_guid) != modelByte(listed->ident().m_guid)) {
            return typeConflict(listed, address, ident);
        }
        refreshIdent(listed, ident);
        if (listed->source() == OcaDeviceSourceFound) {
            setDeviceAddress(listed->deviceId(), address);
            if (listed->sessionId() == 0) {
                emit requestDeviceConnect(listed->deviceId());
            }
        } else if (askSourceChange(listed, address.addressKey(), OcaDeviceSourceFound)) {
            setDeviceAddress(listed->deviceId(), address);
            if (listed->sessionId() == 0) {
                listed->setIdent(ident);
                emit requestDeviceConnect(listed->deviceId());
            }
        }
        emit deviceConflictClear(listed->deviceId(), ident.m_guid);
        return 0;
    }

    emit requestNewDeviceId(deviceId);
    if (deviceId == 0) {
        return 2;
    }
    AOcaDevice *created = AOcaDevice::createObject(address, ident, m_driver.data(), nullptr);
    if (created == nullptr) {
        return 2;
    }
    created->setDeviceId(deviceId);
    created->setSource(source);
    if (!m_driver.isNull() && m_driver->driver() != nullptr) {
        created->setDriverGuid(m_driver->driver()->determineDriverGuid(CDeviceGuid(ident.m_guid)));
    }
    connectDeviceSignals(created);
    if (AOcaDevice *replaced = m_byId.value(deviceId, nullptr)) {
        // No longer listed under its id.
        replaced->setRemIdTally(nullptr);
    }
    m_byId.insert(deviceId, created);
    created->setRemIdTally(m_remIdTally);
    m_byRemId.insert(remIdKey(address), created);
    m_byAddress.insert(address.addressKey(), created);
    emit deviceAdded(deviceId);
    bool accept = true;
    emit deviceSourceChanging(deviceId, address.addressKey(), OcaDeviceSourceNone, source, accept);
    if (accept) {
        emit deviceSourceChanged(deviceId, OcaDeviceSourceNone, source);
    } else {
        created->setSource(OcaDeviceSourceNone);
    }
    return 0;
}

void COcaDeviceList::refreshIdent(AOcaDevice *device, const COcaDeviceIdent &ident)
{
    COcaDeviceIdent updated = device->ident();
    updated.m_ipAddress = ident.m_ipAddress;
    updated.m_port = ident.m_port;
    if (versionByte(ident.m_guid) != versionByte(device->ident().m_guid)) {
        emit deviceVersionConflict(device->deviceId(), ident.m_guid);
        updated = ident;
    }
    device->setIdent(updated);
}

int COcaDeviceList::typeConflict(AOcaDevice *listed, const COcaDeviceAddress &address,
                                 const COcaDeviceIdent &ident)
{
    AOcaDevice *conflict = AOcaDevice::createObject(address, ident, m_driver.data(), nullptr);
    if (conflict == nullptr) {
        return 3;
    }
    m_conflicts.insert(conflict);
    emit requestDeviceConnect(ident.m_ipAddress);
    emit deviceTypeConflict(listed->deviceId(), ident.m_guid);
    return 2;
}

bool COcaDeviceList::askSourceChange(AOcaDevice *device, uint addressKey,
                                     OcaDeviceSource newSource)
{
    const OcaDeviceSource old = device->source();
    bool accept = true;
    emit deviceSourceChanging(device->deviceId(), addressKey, old, newSource, accept);
    if (!accept) {
        return false;
    }
    device->setSource(newSource);
    emit deviceSourceChanged(device->deviceId(), old, newSource);
    return true;
}

bool COcaDeviceList::remove(DeviceUniqueId id)
{
    AOcaDevice *listed = m_byId.value(id, nullptr);
    if (listed == nullptr) {
        return false;
    }
    emit deviceRemoving(id);
    disconnectDeviceSignals(listed);
    m_byAddress.remove(listed->address().addressKey());
    m_byId.remove(id);
    listed->setRemIdTally(nullptr);
    m_byRemId.remove(remIdKey(listed->address()));
    if (m_bySession.value(listed->sessionId(), nullptr) == listed) {
        m_bySession.remove(listed->sessionId());
    }
    delete listed;
    emit deviceRemoved(id);
    return true;
}

bool COcaDeviceList::replaceRemId(DeviceUniqueId id, const CRemId &remId)
{
    if (!remId.isValidId() || !remId.isRemId() || remId.isBroadcastId()) {
        return false;
    }
    AOcaDevice *listed = m_byId.value(id, nullptr);
    if (listed == nullptr) {
        return false;
    }
    AOcaDevice *holder = m_byRemId.value(remId.id(), nullptr);
    if (holder != nullptr && holder != listed) {
        return false;
    }
    const COcaDeviceAddress old = listed->address();
    const COcaDeviceAddress moved(remId.id(), old.ifcHandle());
    m_byRemId.remove(remIdKey(old));
    m_byRemId.insert(remId.id(), listed);
    m_byAddress.remove(old.addressKey());
    m_byAddress.insert(moved.addressKey(), listed);
    listed->setAddress(moved);
    return true;
}

void COcaDeviceList::setDeviceAddress(DeviceUniqueId id, const COcaDeviceAddress &address)
{
    AOcaDevice *listed = m_byId.value(id, nullptr);
    if (listed == nullptr || listed->address() == address) {
        return;
    }
    const COcaDeviceAddress old = listed->address();
    if (m_byAddress.value(old.addressKey(), nullptr) == listed) {
        m_byAddress.remove(old.addressKey());
    }
    m_byAddress.insert(address.addressKey(), listed);
    listed->setAddress(address);
    if (old.ifcHandle() != address.ifcHandle()) {
        emit interfaceChanged(id, old.ifcHandle());
    }
}

void COcaDeviceList::setRemIdTally(CoreLib::Tools::CRemIdTally *tally)
{
    m_remIdTally = tally;
    for (AOcaDevice *listed : qAsConst(m_byId)) {
        listed->setRemIdTally(tally);
    }
}

void COcaDeviceList::setInterfaceHandle(OcaIfcHandle from, OcaIfcHandle to)
{
    if (from == to) {
        return;
    }
    const QList<AOcaDevice *> devices = m_byId.values();
    for (AOcaDevice *listed : devices) {
        if (listed->address().ifcHandle() == from) {
            setDeviceAddress(listed->deviceId(), COcaDeviceAddress(listed->address().remId(), to));
        }
    }
}

bool COcaDeviceList::setSource(DeviceUniqueId id, OcaDeviceSource source)
{
    return onDevice(id, false, [source](AOcaDevice &d) {
        d.setSource(source);
        return true;
    });
}

OcaDeviceSource COcaDeviceList::source(DeviceUniqueId id) const
{
    return onDevice(id, OcaDeviceSourceNone, [](AOcaDevice &d) { return d.source(); });
}

OcaDeviceStates COcaDeviceList::state(DeviceUniqueId id) const
{
    return onDevice(id, OcaDeviceStates(8), [](AOcaDevice &d) { return d.states(); });
}

int COcaDeviceList::deviceCommunication(DeviceUniqueId id) const
{
    return onDevice(id, -1, [](AOcaDevice &d) { return int(d.communication()); });
}

bool COcaDeviceList::contains(DeviceUniqueId id) const
{
    return m_byId.value(id, nullptr) != nullptr;
}

bool COcaDeviceList::contains(const COcaDeviceAddress &address) const
{
    return m_byAddress.value(address.addressKey(), nullptr) != nullptr;
}

COcaDeviceAddress COcaDeviceList::address(DeviceUniqueId id) const
{
    return onDevice(id, COcaDeviceAddress(0u), [](AOcaDevice &d) { return d.address(); });
}

DeviceUniqueId COcaDeviceList::deviceId(OcaLibSessionId session) const
{
    AOcaDevice *found = session == 0 ? nullptr : m_bySession.value(session, nullptr);
    return found != nullptr ? found->deviceId() : DeviceUniqueId(0);
}

OcaLibSessionId COcaDeviceList::sessionAt(const COcaDeviceAddress &address,
                                          const QString &ipAddress) const
{
    const AOcaDevice *listed = m_byAddress.value(address.addressKey(), nullptr);
    return listed != nullptr && listed->ident().m_ipAddress == ipAddress ? listed->sessionId()
                                                                          : OcaLibSessionId(0);
}

CDeviceGuid COcaDeviceList::guid(DeviceUniqueId id) const
{
    return onDevice(id, CDeviceGuid(), [](AOcaDevice &d) {
        return d.hasIdent() ? CDeviceGuid(d.ident().m_guid) : CDeviceGuid();
    });
}

CDeviceGuid COcaDeviceList::driverGuid(DeviceUniqueId id) const
{
    return onDevice(id, CDeviceGuid(), [](AOcaDevice &d) { return d.driverGuid(); });
}

bool COcaDeviceList::hasIdent(DeviceUniqueId id) const
{
    return onDevice(id, false, [](AOcaDevice &d) { return d.hasIdent(); });
}

bool COcaDeviceList::ident(DeviceUniqueId id, const COcaDeviceIdent *&out) const
{
    return onDevice(id, false, [&out](AOcaDevice &d) {
        if (!d.hasIdent()) {
            return false;
        }
        out = &d.ident();
        return true;
    });
}

int COcaDeviceList::channelCount(DeviceUniqueId id) const
{
    return onDevice(id, 0, [](AOcaDevice &d) { return d.channelCount(); });
}

unsigned short COcaDeviceList::speakerId(DeviceUniqueId id, int channel) const
{
    return onDevice(id, quint16(0), [channel](AOcaDevice &d) { return d.speakerId(channel); });
}

unsigned short COcaDeviceList::oldSpeakerId(DeviceUniqueId id, int channel) const
{
    return onDevice(id, quint16(0), [channel](AOcaDevice &d) { return d.oldSpeakerId(channel); });
}

bool COcaDeviceList::setSpeaker(DeviceUniqueId id, int channel, unsigned short speaker)
{
    return onDevice(id, false, [=](AOcaDevice &d) { return d.setSpeaker(channel, speaker); });
}

bool COcaDeviceList::containsProperty(DeviceUniqueId id, unsigned int ono) const
{
    return onDevice(id, false, [ono](AOcaDevice &d) { return d.containsProperty(ono); });
}

bool COcaDeviceList::monitorDeviceProperty(DeviceUniqueId id, bool on, const COcaObjectNumber &ono)
{
    return onDevice(id, false, [&](AOcaDevice &d) { return d.monitorProperty(on, ono); });
}

QVariant COcaDeviceList::propertyValue(DeviceUniqueId id, const COcaObjectNumber &ono) const
{
    return onDevice(id, QVariant(), [&](AOcaDevice &d) { return d.propertyValue(ono); });
}

bool COcaDeviceList::requestValue(DeviceUniqueId id, const COcaObjectNumber &ono)
{
    return onDevice(id, false, [&](AOcaDevice &d) { return d.requestValue(ono); });
}

bool COcaDeviceList::setPropertyValue(DeviceUniqueId id, const COcaObjectNumber &ono,
                                      const QVariant &value)
{
    return onDevice(id, false, [&](AOcaDevice &d) { return d.setPropertyValue(ono, value); });
}

bool COcaDeviceList::forceValueChanged(DeviceUniqueId id, const COcaObjectNumber &ono)
{
    return onDevice(id, false, [&](AOcaDevice &d) { return d.forceValueChanged(ono); });
}

void COcaDeviceList::resetRxCount(DeviceUniqueId id, const COcaObjectNumber &ono)
{
    onDevice(id, false, [&](AOcaDevice &d) {
        d.resetRxCount(ono);
        return true;
    });
}

void COcaDeviceList::setDeviceRxCount(DeviceUniqueId id, unsigned int count)
{
    onDevice(id, false, [count](AOcaDevice &d) {
        d.setRxCount(count);
        return true;
    });
}

bool COcaDeviceList::presetClear(DeviceUniqueId id, unsigned short slot)
{
    return onDevice(id, false, [slot](AOcaDevice &d) { return d.presetClear(slot); });
}

bool COcaDeviceList::presetLoad(DeviceUniqueId id, unsigned short slot)
{
    return onDevice(id, false, [slot](AOcaDevice &d) { return d.presetLoad(slot); });
}

bool COcaDeviceList::presetSave(DeviceUniqueId id, unsigned short slot)
{
    return onDevice(id, false, [slot](AOcaDevice &d) { return d.presetSave(slot); });
}

bool COcaDeviceList::presetLoadWithBackup(DeviceUniqueId id, unsigned short first,
                                          unsigned short second)
{
    return onDevice(id, false,
                    [=](AOcaDevice &d) { return d.presetLoadWithBackup(first, second); });
}

bool COcaDeviceList::presetReadCurrentNumber(DeviceUniqueId id)
{
    return onDevice(id, false, [](AOcaDevice &d) { return d.presetReadCurrentNumber(); });
}

bool COcaDeviceList::setAccessLevel(DeviceUniqueId id, unsigned char level)
{
    return onDevice(id, false, [level](AOcaDevice &d) { return d.setAccessLevel(level); });
}

bool COcaDeviceList::setAlarmLevel(DeviceUniqueId id, unsigned char level)
{
    return onDevice(id, false, [level](AOcaDevice &d) { return d.setAlarmLevel(level); });
}

bool COcaDeviceList::requestAccessLevel(DeviceUniqueId id)
{
    return onDevice(id, false, [](AOcaDevice &d) { return d.requestAccessLevel(); });
}

bool COcaDeviceList::requestAlarmLevel(DeviceUniqueId id)
{
    return onDevice(id, false, [](AOcaDevice &d) { return d.requestAlarmLevel(); });
}

bool COcaDeviceList::setDateTime(DeviceUniqueId id, const QDateTime &dateTime)
{
    return onDevice(id, false, [&](AOcaDevice &d) { return d.setDateTime(dateTime); });
}

QList<COcaObjectInfo> COcaDeviceList::allObjects() const
{
    QList<COcaObjectInfo> all;
    for (AOcaDevice *listed : qAsConst(m_byId)) {
        all += listed->allObjects();
    }
    return all;
}

QList<COcaObjectInfo> COcaDeviceList::allObjects(DeviceUniqueId id) const
{
    return onDevice(id, QList<COcaObjectInfo>(), [](AOcaDevice &d) { return d.allObjects(); });
}

DeviceUniqueId COcaDeviceList::getNewDeviceId() const
{
    for (quint32 id = 1; id <= 0xFFFE; ++id) {
        if (!m_byId.contains(DeviceUniqueId(id))) {
            return DeviceUniqueId(id);
        }
    }
    return 0;
}

void COcaDeviceList::connectDeviceSignals(AOcaDevice *device)
{
    connect(device, &AOcaDevice::deviceValueChanged, this, &COcaDeviceList::onDeviceValueChanged,
            Qt::DirectConnection);
    connect(device, &AOcaDevice::stateChanged, this, &COcaDeviceList::deviceStateChanged);
    connect(device, &AOcaDevice::errorMessage, this, &COcaDeviceList::errorMessage);
    connect(device, &AOcaDevice::deviceValueWriteFailed, this,
            &COcaDeviceList::deviceValueWriteFailed);
}

void COcaDeviceList::disconnectDeviceSignals(AOcaDevice *device)
{
    disconnect(device, nullptr, this, nullptr);
}

bool COcaDeviceList::connectToDevice(DeviceUniqueId id, bool secure)
{
    AOcaDevice *listed = m_byId.value(id, nullptr);
    return listed != nullptr && requestDeviceConnect(id, listed->ident().m_serviceName, secure);
}

bool COcaDeviceList::requestDeviceConnect(DeviceUniqueId id, const QString &serviceName,
                                          bool secure)
{
    AOcaDevice *listed = m_byId.value(id, nullptr);
    if (listed == nullptr || COcaLib::instance() == nullptr) {
        return false;
    }
    if (!m_connectThread) {
        startConnectThread(COcaLib::instance()->ocp1Network(),
                           COcaLib::instance()->ocp1ServiceBrowser());
    }
    emit tryDeviceConnect(id, listed->ident().m_ipAddress, listed->ident().m_port, serviceName,
                          secure);
    return true;
}

bool COcaDeviceList::connectToAddressConflictDevice(const QString &ipAddress, bool secure)
{
    AOcaDevice *conflict = m_conflicts.findOnIpAddress(ipAddress);
    return conflict != nullptr &&
        requestAddressConflictDeviceConnect(ipAddress, conflict->ident().m_serviceName, secure);
}

bool COcaDeviceList::requestAddressConflictDeviceConnect(const QString &ipAddress,
                                                         const QString &serviceName, bool secure)
{
    AOcaDevice *conflict = m_conflicts.findOnIpAddress(ipAddress);
    if (conflict == nullptr || COcaLib::instance() == nullptr) {
        return false;
    }
    if (!m_connectThread) {
        startConnectThread(COcaLib::instance()->ocp1Network(),
                           COcaLib::instance()->ocp1ServiceBrowser());
    }
    emit tryDeviceConnect(0, ipAddress, conflict->ident().m_port, serviceName, secure);
    return true;
}

bool COcaDeviceList::startConnectThread(Ocp1Network *network, IOcp1ServiceBrowser *browser)
{
    if (m_connectThread) {
        return true;
    }
    m_connectThread = std::make_unique<COcaDeviceConnectThread>(network, browser);
    COcaDeviceConnectThread *thread = m_connectThread.get();
    thread->moveToThread(thread);
    connect(thread, &QThread::finished, this, &COcaDeviceList::onDeviceConnectThreadFinished,
            Qt::QueuedConnection);
    connect(thread, qOverload<DeviceUniqueId, OcaLibSessionId, bool>(
                        &COcaDeviceConnectThread::connectResult),
            this, qOverload<DeviceUniqueId, OcaLibSessionId, bool>(
                      &COcaDeviceList::onDeviceConnectResult),
            Qt::QueuedConnection);
    connect(thread, qOverload<QString, OcaLibSessionId, bool>(
                        &COcaDeviceConnectThread::connectResult),
            this, qOverload<QString, OcaLibSessionId, bool>(&COcaDeviceList::onDeviceConnectResult),
            Qt::QueuedConnection);
    connect(thread, &COcaDeviceConnectThread::connectFailed, this,
            &COcaDeviceList::onDeviceConnectFailed, Qt::QueuedConnection);
    connect(this, &COcaDeviceList::tryDeviceConnect, thread,
            &COcaDeviceConnectThread::onTryConnect, Qt::QueuedConnection);
    connect(this, qOverload<DeviceUniqueId>(&COcaDeviceList::deviceRemoveFromRemainingConnect),
            thread, qOverload<DeviceUniqueId>(&COcaDeviceConnectThread::onRemoveFromRemaining),
            Qt::QueuedConnection);
    connect(this, qOverload<QString>(&COcaDeviceList::deviceRemoveFromRemainingConnect), thread,
            qOverload<QString>(&COcaDeviceConnectThread::onRemoveFromRemaining),
            Qt::QueuedConnection);
    connect(this, qOverload<DeviceUniqueId>(&COcaDeviceList::deviceRetryConnect), thread,
            qOverload<DeviceUniqueId>(&COcaDeviceConnectThread::onRetryConnect),
            Qt::QueuedConnection);
    connect(this, qOverload<QString>(&COcaDeviceList::deviceRetryConnect), thread,
            qOverload<QString>(&COcaDeviceConnectThread::onRetryConnect), Qt::QueuedConnection);
    thread->start(QThread::InheritPriority);
    return true;
}

void COcaDeviceList::destroyDeviceConnectThread()
{
    if (!m_connectThread) {
        return;
    }
    m_connectThread->quit();
    if (!m_connectThread->isFinished()) {
        m_connectThread->setSkipAllRequests(true);
        m_connectThread->wait();
    }
    m_connectThread.reset();
}

void COcaDeviceList::onDeviceConnectThreadFinished()
{
    destroyDeviceConnectThread();
}

void COcaDeviceList::onShuttingDownOca()
{
    destroyDeviceConnectThread();
}

bool COcaDeviceList::disconnectFromDevice(DeviceUniqueId id)
{
    AOcaDevice *listed = m_byId.value(id, nullptr);
    if (listed == nullptr) {
        return false;
    }
    dropSession(listed);
    const bool result = listed->disconnectFromDevice();
    if (m_bySession.isEmpty()) {
        m_dispatchArmed = false;
        m_dispatchTimer.stop();
    }
    return result;
}

void COcaDeviceList::closeSurplusSession(OcaLibSessionId sessionId)
{
    if (sessionId != 0) {
        OcaCommandHandlerController::GetInstance()->Disconnect(sessionId);
    }
}

void COcaDeviceList::dropSession(AOcaDevice *device)
{
    if (device->sessionId() != 0 && m_bySession.value(device->sessionId(), nullptr) == device) {
        m_bySession.remove(device->sessionId());
    }
}

bool COcaDeviceList::addressConflict(unsigned short id) const
{
    return onDevice(id, false, [this](AOcaDevice &d) {
        return m_conflicts.first(remIdKey(d.address())) != nullptr;
    });
}

int COcaDeviceList::addressConflictCount(unsigned short id) const
{
    if (id == 0) {
        return m_conflicts.addressConflictCount();
    }
    return onDevice(id, 0, [this](AOcaDevice &d) {
        return m_conflicts.addressConflictCount(remIdKey(d.address()));
    });
}

int COcaDeviceList::addressConflictedDevices(QList<QPair<unsigned short, int>> &devices) const
{
    // The registry files by remote id; callers know devices by their ids.
    QList<QPair<unsigned short, int>> byRemId;
    const int total = m_conflicts.addressConflictedDevices(byRemId);
    for (const auto &entry : qAsConst(byRemId)) {
        if (const AOcaDevice *listed = m_byRemId.value(entry.first, nullptr)) {
            devices.append(qMakePair(listed->deviceId(), entry.second));
        }
    }
    return total;
}

void COcaDeviceList::clearConflicts()
{
    while (AOcaDevice *conflict = m_conflicts.first()) {
        disconnectFromAddressConflictDevice(conflict->ident().m_ipAddress);
        m_conflicts.remove(conflict);
        delete conflict;
    }
}

bool COcaDeviceList::disconnectFromAddressConflictDevice(const QString &ipAddress)
{
    AOcaDevice *conflict = m_conflicts.findOnIpAddress(ipAddress);
    if (conflict == nullptr) {
        return false;
    }
    dropSession(conflict);
    return conflict->disconnectFromDevice();
}

void COcaDeviceList::removeLostAddressConflictDevice(unsigned short id, const QString &ipAddress)
{
    if (id == 0) {
        AOcaDevice *conflict = m_conflicts.findOnIpAddress(ipAddress);
        if (conflict == nullptr) {
            return;
        }
        if (conflict->sessionId() != 0) {
            disconnectFromAddressConflictDevice(ipAddress);
        }
        m_conflicts.remove(conflict);
        delete conflict;
        return;
    }
    AOcaDevice *listed = m_byId.value(id, nullptr);
    if (listed == nullptr) {
        return;
    }
    AOcaDevice *swapped = m_conflicts.first(remIdKey(listed->address()));
    if (swapped == nullptr) {
        return;
    }
    if (swapped->sessionId() != 0) {
        disconnectFromAddressConflictDevice(swapped->ident().m_ipAddress);
    }
    m_conflicts.remove(swapped);
    const quint32 oldGuid = listed->ident().m_guid;
    const quint32 newGuid = swapped->ident().m_guid;
    // The listed object keeps its class; the identity moves over unchecked.
    listed->AOcaDevice::setIdent(swapped->ident());
    if (!m_driver.isNull() && m_driver->driver() != nullptr) {
        listed->setDriverGuid(m_driver->driver()->determineDriverGuid(CDeviceGuid(newGuid)));
    }
    if (modelByte(newGuid) != modelByte(oldGuid)) {
        emit deviceTypeConflict(id, newGuid);
    }
    if (versionByte(newGuid) != versionByte(oldGuid)) {
        emit deviceVersionConflict(id, newGuid);
    }
    dropSession(listed);
    listed->setSessionId(0, false);
    emit requestDeviceConnect(id);
    delete swapped;
}

// --- slots

void COcaDeviceList::addProperty(DeviceUniqueId h, uint ono)
{
    onDevice(h, false, [ono](AOcaDevice &d) {
        d.addProperty(ono);
        return true;
    });
}

void COcaDeviceList::addProperties(DeviceUniqueId h, const QVector<uint> &onos)
{
    onDevice(h, false, [&onos](AOcaDevice &d) {
        d.addProperties(onos);
        return true;
    });
}

void COcaDeviceList::onDeviceConnectionAlive(OcaLibSessionId)
{ }

void COcaDeviceList::onDeviceConnectionEstablished(OcaLibSessionId sessionId)
{
    COcaLibLock lock;
    // A session nobody holds yet is taken up when its connect result comes.
    AOcaDevice *connected = sessionId == 0 ? nullptr : m_bySession.value(sessionId, nullptr);
    if (connected != nullptr) {
        sessionUp(connected);
    }
}

void COcaDeviceList::sessionUp(AOcaDevice *device)
{
    device->setTimeout(false);
    m_dispatchArmed = true;
    wakeDispatch();
}

void COcaDeviceList::wakeDispatch()
{
    if (m_dispatchArmed && !m_dispatchTimer.isActive() && m_dispatch.size() > 0) {
        m_dispatchTimer.start(1);
    }
}

void COcaDeviceList::onDeviceConnectionLost(OcaLibSessionId sessionId)
{
    COcaLibLock lock;
    AOcaDevice *lost = sessionId == 0 ? nullptr : m_bySession.value(sessionId, nullptr);
    if (lost == nullptr) {
        return;
    }
    disconnectFromDevice(lost->deviceId());
    if (m_conflicts.first(remIdKey(lost->address())) == nullptr) {
        dropSession(lost);
        lost->disconnectFromDevice();
        lost->setTimeout(true);
        return;
    }
    removeLostAddressConflictDevice(lost->deviceId(), lost->ident().m_ipAddress);
}

void COcaDeviceList::onDeviceFound(COcaDeviceIdent ident, uint deviceAddress)
{
    DeviceUniqueId id = 0;
    add(COcaDeviceAddress(deviceAddress), ident, id, OcaDeviceSourceFound);
    if (AOcaDevice *found = m_byId.value(id, nullptr)) {
        found->setServiceSeen(true);
    }
}

void COcaDeviceList::onDeviceLost(COcaDeviceIdent ident, uint deviceAddress)
{
    AOcaDevice *listed = m_byAddress.value(deviceAddress, nullptr);
    if (m_conflicts.first(ident.m_remId.id() & 0x3FFF) == nullptr) {
        if (listed == nullptr || listed->ident().m_ipAddress != ident.m_ipAddress) {
            return;
        }
        listed->setTimeout(true);
        disconnectFromDevice(listed->deviceId());
        if (m_connectThread) {
            emit deviceRemoveFromRemainingConnect(listed->deviceId());
        }
        listed->setServiceSeen(false);
        return;
    }
    if (m_conflicts.findOnIpAddress(ident.m_ipAddress) != nullptr) {
        removeLostAddressConflictDevice(0, ident.m_ipAddress);
        return;
    }
    if (listed != nullptr) {
        removeLostAddressConflictDevice(listed->deviceId(), ident.m_ipAddress);
        listed->setServiceSeen(false);
    }
}

void COcaDeviceList::onDeviceConnectResult(DeviceUniqueId h, OcaLibSessionId sessionId,
                                           bool secure)
{
    COcaLibLock lock;
    if (h == 0) {
        return;
    }
    AOcaDevice *listed = m_byId.value(h, nullptr);
    if (listed == nullptr) {
        closeSurplusSession(sessionId);
        emit deviceRemoveFromRemainingConnect(h);
        return;
    }
    if (listed->sessionId() != 0 && listed->sessionId() != sessionId) {
        // The result of a second request: the device keeps the connection it has.
        closeSurplusSession(sessionId);
        emit deviceRemoveFromRemainingConnect(h);
        return;
    }
    if (sessionId == 0) {
        if (COcaLib::instance() != nullptr) {
            emit deviceRetryConnect(h);
        }
        return;
    }
    listed->setSessionId(sessionId, secure);
    m_bySession.insert(sessionId, listed);
    if (listed->setConnectFailure(OcaConnectFailure::None)) {
        emit deviceConnectFailureChanged(h, OcaConnectFailure::None);
    }
    // The connect thread hands over a session that is already up. The OCA thread's report of
    // it travels apart and can come first, while nobody holds the session: the session is
    // taken up here as well, or the dispatch run never starts and no value comes out.
    sessionUp(listed);
    emit deviceRemoveFromRemainingConnect(h);
    const OcaDeviceSource old = listed->source();
    listed->setSource(OcaDeviceSourceConnected);
    bool accept = true;
    emit deviceSourceChanging(h, listed->address().addressKey(), old, OcaDeviceSourceConnected,
                              accept);
    if (accept) {
        emit deviceSourceChanged(h, old, OcaDeviceSourceConnected);
    } else {
        listed->setSource(old);
    }
}

void COcaDeviceList::onDeviceConnectFailed(DeviceUniqueId h, OcaConnectFailure failure)
{
    COcaLibLock lock;
    AOcaDevice *listed = h == 0 ? nullptr : m_byId.value(h, nullptr);
    // A device with a session keeps it: a second request's failure says nothing about it.
    if (listed != nullptr && listed->sessionId() == 0 && listed->setConnectFailure(failure)) {
        emit deviceConnectFailureChanged(h, failure);
    }
}

void COcaDeviceList::onDeviceConnectResult(QString ipAddress, OcaLibSessionId sessionId,
                                           bool secure)
{
    COcaLibLock lock;
    if (ipAddress.isEmpty()) {
        return;
    }
    AOcaDevice *conflict = m_conflicts.findOnIpAddress(ipAddress);
    if (conflict == nullptr) {
        // Nobody takes the session: close it, as for an unknown id.
        closeSurplusSession(sessionId);
        emit deviceRemoveFromRemainingConnect(ipAddress);
        return;
    }
    if (conflict->sessionId() != 0 && conflict->sessionId() != sessionId) {
        closeSurplusSession(sessionId);
        emit deviceRemoveFromRemainingConnect(ipAddress);
        return;
    }
    conflict->setSessionId(sessionId, secure);
    if (sessionId != 0) {
        m_bySession.insert(sessionId, conflict);
        sessionUp(conflict);
    }
    emit deviceRemoveFromRemainingConnect(ipAddress);
    if (sessionId == 0 && COcaLib::instance() != nullptr) {
        emit deviceRetryConnect(ipAddress);
    }
}

void COcaDeviceList::onDeviceValueChanged(DeviceUniqueId h, uint ono, QVariant)
{
    // On this thread the change comes from a completion (a get answer or a write undone);
    // notifications arrive on the OCA thread.
    const bool here = QThread::currentThread() == thread();
    if (!m_dispatch.push(CDeviceObjectKey(h, ono).key(),
                         here ? CDispatchTable::Answer : CDispatchTable::Notification)) {
        return;
    }
    // The first change after the table ran empty wakes the run (from the OCA thread through a
    // queued call: the timer is this thread's); while changes wait, the run's timer goes on.
    if (here) {
        wakeDispatch();
    } else {
        QMetaObject::invokeMethod(this, &COcaDeviceList::wakeDispatch, Qt::QueuedConnection);
    }
}

void COcaDeviceList::onValueChanged(OcaLibSessionId sessionId, uint ono, QVariant value)
{
    AOcaDevice *target = sessionId == 0 ? nullptr : m_bySession.value(sessionId, nullptr);
    if (target != nullptr) {
        target->onPropertyValueChanged(ono, value);
    }
}

void COcaDeviceList::removeProperty(DeviceUniqueId h, uint ono)
{
    onDevice(h, false, [ono](AOcaDevice &d) {
        d.releaseProperty(ono);
        return true;
    });
}

bool COcaDeviceList::reset(DeviceUniqueId h)
{
    return onDevice(h, false, [](AOcaDevice &d) { return d.reset(); });
}

bool COcaDeviceList::resetObject(DeviceUniqueId deviceId, OcaResetFlag mask, QVariant param)
{
    return onDevice(deviceId, false, [&](AOcaDevice &d) { return d.resetObject(mask, param); });
}

void COcaDeviceList::setDeviceCommunication(DeviceUniqueId h,
                                            OcaDeviceCommunication newDeviceCommunication)
{
    onDevice(h, false, [=](AOcaDevice &d) {
        d.setCommunication(newDeviceCommunication);
        return true;
    });
}

void COcaDeviceList::setTimeout(OcaLibSessionId sessionId, bool timeout)
{
    AOcaDevice *target = sessionId == 0 ? nullptr : m_bySession.value(sessionId, nullptr);
    if (target != nullptr) {
        target->setTimeout(timeout);
    }
}

void COcaDeviceList::setTimeoutByHandle(DeviceUniqueId h, bool timeout)
{
    onDevice(h, false, [timeout](AOcaDevice &d) {
        d.setTimeout(timeout);
        return true;
    });
}

bool COcaDeviceList::wink(DeviceUniqueId h, OcaWinkMode mode, int winkTime)
{
    return onDevice(h, false, [=](AOcaDevice &d) {
        d.wink(mode, winkTime);
        return true;
    });
}

bool COcaDeviceList::wink(CRemId remId, OcaWinkMode mode, int winkTime)
{
    bool winked = false;
    const QList<AOcaDevice *> connected = m_bySession.values();
    for (AOcaDevice *target : connected) {
        if ((target->address().remId() & 0x3FFF) == remId.id()) {
            target->wink(mode, winkTime);
            winked = true;
        }
    }
    return winked;
}

void COcaDeviceList::onDispatchRx()
{
    COcaLibLock lock;
    // The answers waiting when the run began; one that comes while they are emitted waits for
    // the next run.
    for (int left = m_dispatch.size(CDispatchTable::Answer); left > 0; --left) {
        if (!dispatch(m_dispatch.pop(CDispatchTable::Answer))) {
            break;
        }
    }
    for (int i = 0; i < NotificationsPerRun; ++i) {
        if (!dispatch(m_dispatch.pop(CDispatchTable::Notification))) {
            break;
        }
    }
    // Nothing waits: the run rests until the next change wakes it. A change pushed after this
    // look finds the table empty and wakes it again.
    if (m_dispatch.size() == 0) {
        m_dispatchTimer.stop();
    }
}

bool COcaDeviceList::dispatch(quint64 pending)
{
    const CDeviceObjectKey key(pending);
    if (key.key() == 0) {
        return false;
    }
    // Keys of a device that is gone are dropped.
    if (AOcaDevice *source = m_byId.value(key.deviceId(), nullptr)) {
        emit deviceValueChanged(key.deviceId(), key.ono(), source->propertyValue(key.ono()));
    }
    return true;
}

} // namespace quorvel::RemLib::OcaLib
